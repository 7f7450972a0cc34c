#pragma once
// The main screen's keys that change the board: each is one step of the
// board's undo history.

#include <string_view>

#include "model/fab_settings.h"

// Delete: the connection under the mouse, then every point left without one.
void EditDelete();
// Insert: splits the connection under the mouse at the screen position.
void EditInsert(int column, int row);
// R: every point without a connection.
void EditRemoveOrphans();
// J, after the prompt: the current board's new name (the same name changes
// nothing).
void EditRenameBoard(std::string_view name);
// M: every end of a connection of the marked net, and the point under the
// mouse, into currentGroup; nothing without one.
void EditMoveIntoGroup();
// D: the outline with an edge under the mouse, with its vertices.
void EditDeleteOutline(int column, int row);
// V: the point under the mouse becomes a pad or stops being one. On a board
// whose pads the rule derives, the derived pads are marked first and the
// rule becomes PadRule::Marked, all in the one step. False (nothing changes)
// without a point under the mouse.
bool EditTogglePad();
// The fabrication settings dialog: the current board's new settings.
void EditFabSettings(const FabSettings& settings);
// Ctrl+Z and Ctrl+Y on the current board, after ending a pending connection
// or drag; false (the caller rings the bell) when there is nothing to take
// back or to do again.
bool EditUndo();
bool EditRedo();
