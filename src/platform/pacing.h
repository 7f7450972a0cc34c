#pragma once
// The main loop's hook into the platform.

// Called at the start of every main-loop pass: takes new input (the window's
// events or the replay script) and applies the queued mouse events.
void BeginPass();
