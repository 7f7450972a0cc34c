#pragma once
// Feedback that follows the mouse between full redraws.

// The per-pass highlight of the main loop: markers and connections redrawn
// in their hover colours, a full redraw when marker mode 1 changed point.
void DrawHoverHighlight();
// Rubber band from anchorPoint to the snapped mouse position.
void DrawRubberBand();
// Redraw after the dragged point moved with the mouse.
void DrawDragFeedback();
