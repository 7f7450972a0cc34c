/*
 * Defines the view's globals with the start values that ResetView assigns again.
 */
#include "view/state.h"

Float48 originX = 0.0;
Float48 originY = 0.0;
std::int16_t centreX = 320;
std::int16_t centreY = 180;
std::uint16_t zoom = 100;
std::int16_t zoomStep = 10;
bool gridOn = false;
std::uint16_t gridSize = 128;
Float48 recentreX = 0.0;
Float48 recentreY = 0.0;
bool viewMoved = false;
bool viewDragging = false;
// Read only while viewDragging is set, after StartViewDrag has filled both.
Float48 viewDragX = 0.0;
Float48 viewDragY = 0.0;
