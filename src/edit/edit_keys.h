#pragma once
// The main screen's keys that change the board: each is one step of the
// board's undo history.

// Delete: the connection under the mouse, then every point left without one.
void EditDelete();
// Insert: splits the connection under the mouse at the screen position.
void EditInsert(int column, int row);
// R: every point without a connection.
void EditRemoveOrphans();
// Ctrl+Z and Ctrl+Y on the current board, after ending a pending connection
// or drag; false (the caller rings the bell) when there is nothing to take
// back or to do again.
bool EditUndo();
bool EditRedo();
