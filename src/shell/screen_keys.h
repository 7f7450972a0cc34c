#pragma once
// Main-screen keys that show or keep the screen itself.

// F1: the key help until any key, which does nothing else; then the board.
void KeyHelpKey();
// Print Screen: the screen as the next free cuprex-NNN.png here.
void ScreenshotKey();
