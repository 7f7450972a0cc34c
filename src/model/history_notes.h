#pragma once
// What the model's operations tell the undo history (model/history.h). Each
// note is made while the records still stand as the change leaves them for a
// made record, or as they stood before it for a record that goes. A note on
// a board with no step open on it is dropped; on a board that has a history
// it also means the history can no longer be trusted, and it is cleared.

#include "model/records.h"

void NotePointMade(Board* board, Point* point);
void NotePointGone(Board* board, Point* point);
void NotePointMoved(Board* board, Point* point, Float48 oldX, Float48 oldY);
void NotePointRegrouped(Board* board, Point* point, Group* oldGroup);
void NoteConnectionMade(Board* board, Connection* connection);
void NoteConnectionGone(Board* board, Connection* connection);
void NoteGroupMade(Board* board, Group* group);
void NoteGroupGone(Board* board, Group* group);
// group null: the board's own name.
void NoteRenamed(Board* board, Group* group, const NameStr& oldName);
// The point's markedPad as it is now; the board's settings before the change.
void NotePadMarked(Board* board, Point* point);
void NoteSettingsChanged(Board* board, const FabSettings& old);
void NoteOutlineMade(Board* board, Outline* outline);
void NoteOutlineGone(Board* board, Outline* outline);
void NoteVertexMade(Board* board, OutlineVertex* vertex);
void NoteVertexGone(Board* board, OutlineVertex* vertex);
