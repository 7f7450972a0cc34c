#pragma once
// Global state of the program shell.

#include <cstdint>

#include "model/records.h"

enum class EditMode : std::uint8_t {
  Idle = 0,
  Connecting = 1,
  Committing = 2,
  Dragging = 3,
  Quit = 5,
};

extern Point* hoverPoint;             // point under the mouse (last hit test)
extern Point* prevHoverPoint;         // hoverPoint as it was at the previous pass
extern Connection* hoverConnection;   // connection under the mouse (last hit test)
extern Point* anchorPoint;            // first end of a connection being drawn, or the dragged point
extern EditMode EditState;            // interaction state
extern std::uint8_t pointMarkerMode;  // 0 no markers, 1 only hoverPoint, 2 all
extern std::uint8_t keyAscii;         // ASCII code read in this pass, 255 for none
extern std::uint8_t keyScan;          // scan code read in this pass, 255 unless keyAscii is 0
extern std::int32_t heapAtStart;      // free heap at entry
extern std::int32_t heapBeforeCleanup;  // free heap after the loop, before teardown
extern std::uint16_t exitPointCount;    // points of the current board at exit

extern std::int16_t lastMouseX;  // mouse column seen by the last PollMouseMove that moved
extern std::int16_t lastMouseY;  // mouse row seen by the last PollMouseMove that moved
extern bool mouseMoved;          // result of the last PollMouseMove
