#pragma once
// The window title names the current board's file, "cuprex – NAME", with
// " *" after it while the board has changes not saved.

// Sets the title for the current board; cheap when nothing changed, as it
// runs every main-loop pass.
void UpdateTitle();
