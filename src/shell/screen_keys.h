#pragma once
// Print Screen on the main screen.

// Print Screen: the screen as the next free cuprex-NNN.png here.
void ScreenshotKey();
