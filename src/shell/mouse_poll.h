#pragma once
// Movement detection of the mouse, once per main-loop pass.

void PollMouseMove();
