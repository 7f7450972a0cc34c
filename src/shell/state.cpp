#include "shell/state.h"

Point* hoverPoint = nullptr;
Point* prevHoverPoint = nullptr;
Connection* hoverConnection = nullptr;
Point* anchorPoint = nullptr;
EditMode EditState = EditMode::Idle;
std::uint8_t pointMarkerMode = 0;
std::uint8_t keyAscii = 255;
std::uint8_t keyScan = 255;
std::int32_t heapAtStart = 0;
std::int32_t heapBeforeCleanup = 0;
std::uint16_t exitPointCount = 0;

std::int16_t lastMouseX = 0;
std::int16_t lastMouseY = 0;
bool mouseMoved = false;
