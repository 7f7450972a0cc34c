#pragma once
// Global state of editing: what lies under the mouse, the edit in progress,
// and the hit-testing parameters.

#include <cstddef>
#include <cstdint>

#include "model/records.h"

enum class EditMode : std::uint8_t {
  Idle = 0,
  Connecting = 1,
  Committing = 2,
  Dragging = 3,
  Quit = 5,
  Outlining = 6,  // O was pressed: drawnOutline takes vertices until Enter or Esc
};

extern Point* hoverPoint;            // point under the mouse (last hit test)
extern Point* prevHoverPoint;        // hoverPoint as it was at the previous pass
extern Connection* hoverConnection;  // connection under the mouse (last hit test)
extern Point* anchorPoint;           // first end of a connection being drawn, or the dragged point
extern EditMode EditState;           // interaction state
extern Outline* drawnOutline;        // the outline being drawn while Outlining, else null

// Whether a pass leaves out the drawing and the hit testing whose results
// cannot differ from the last (off only where tests compare both ways).
extern bool passShortcuts;

extern std::uint16_t pointPickRadius;       // pick radius of points, screen pixels
extern std::uint16_t connectionPickRadius;  // pick radius of connections, screen pixels
// Boards with this many connections or more are always hit-tested through
// the table of their lines (edit/line_table.h); the others too once a hit
// test through the spatial index met too many segments (none by default:
// the tests that compare both ways set it).
extern std::size_t lineTableFrom;
