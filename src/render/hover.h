#pragma once
// Feedback that follows the mouse between full redraws.

#include "edit/edit_step.h"

// The per-pass highlight of the main loop: markers and connections redrawn
// in their hover colours, a full redraw when marker mode 1 changed point.
void DrawHoverHighlight();
// What an edit step asked for: the rubber band from anchorPoint to the
// snapped mouse position, the redraw after the dragged point moved, or the
// dashed band from the newest vertex of the outline being drawn.
void DrawEditFeedback(EditFeedback feedback);
