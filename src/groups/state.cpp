/*
 * Storage for the browser's globals, which start with no groups.
 */
#include "groups/state.h"

Group* windowTop = nullptr;
Group* windowBottom = nullptr;
Group* cursor = nullptr;
bool redraw = false;
