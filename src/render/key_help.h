#pragma once
// The key help (F1) over the drawing area.

// Clears the drawing area and lists the keys of the main screen, the menu
// and its dialogs in two columns.
void DrawKeyHelp();
