/*
 * Makes, changes and deletes a board's records, keeping the undo history, the board's revision and
 * the change journal in step. The linking itself is left to the Link and Unlink functions. Notes
 * for a new record follow its linking, while notes for a removal come before the unlinking, when
 * the record can still be read. Changes to a field save the old value first if the undo note needs
 * it.
 */
#include "model/create.h"

#include <new>

#include "model/board_revision.h"
#include "model/change_journal.h"
#include "model/history.h"
#include "model/history_notes.h"
#include "model/record_links.h"
#include "model/spatial_index.h"
#include "model/state.h"
#include "platform/heap.h"
#include "platform/record_pool.h"

void NewBoard(Board*& board) {
  // Accounts for the board under kBoardSize, apart from the record's real size; FreeBoardRecord
  // gives back the same amount.
  HeapTake(kBoardSize);
  Board* b = new (AllocateRecord(sizeof(Board))) Board{};
  b->name.Set("NONAME");
  b->fileName.Set("NOVY.CUP");
  b->serial = ++boardsMade;
  b->next = BoardList;
  // The old head must learn its new prev before BoardList is overwritten, as it is reached through
  // BoardList.
  if (BoardList != nullptr) BoardList->prev = b;
  BoardList = b;
  b->index = NewSpatialIndex();
  NoteBoardChanged(b);
  board = b;
}

void NewGroup(Group*& group, Board* board, Group* parent) {
  NewGroupAfter(group, board, parent, nullptr);
}

void NewGroupAfter(Group*& group, Board* board, Group* parent, Group* after) {
  if (board == nullptr) {
    group = nullptr;
    return;
  }
  group = LinkNewGroup(board, parent, after);
  NoteBoardChanged(board);
  NoteGroupMade(board, group);
}

void NewPoint(Point*& point, Board* board, Group* group, Float48 x, Float48 y,
              std::uint16_t number) {
  // At the limit the caller's pointer is left as it was, so it can't tell a refusal from success
  // unless it was set to null beforehand.
  if (board == nullptr || board->pointCount >= kMaxPointsPerBoard) return;
  point = LinkNewPoint(board, nullptr, group, x, y, number);
  NotePointMade(board, point);
}

void NewConnection(Connection*& connection, Board* board, Point* pointA, Point* pointB) {
  // Unlike NewGroup and NewOutline, a refusal doesn't null the caller's pointer.
  if (board == nullptr || pointA == nullptr || pointB == nullptr) return;
  connection = LinkNewConnection(board, nullptr, pointA, pointB);
  NoteConnectionMade(board, connection);
}

void NewOutline(Outline*& outline, Board* board, Group* group) {
  if (board == nullptr) {
    outline = nullptr;
    return;
  }
  outline = LinkNewOutline(board, nullptr, group);
  NoteBoardChanged(board);
  NoteOutlineMade(board, outline);
}

void NewOutlineVertex(OutlineVertex*& vertex, Outline* outline, Float48 x, Float48 y) {
  if (outline == nullptr) {
    vertex = nullptr;
    return;
  }
  vertex = LinkNewVertex(outline, nullptr, x, y);
  // The outline names no board; its group does, when it has one.
  Board* const board = outline->group != nullptr ? outline->group->board : nullptr;
  // The board is null here for an outline without a group; JournalOthers then does nothing.
  NoteBoardChanged(board);
  JournalOthers(board);
  NoteVertexMade(board, vertex);
}

// Pass a variable of your own, not a list link such as board->points: the reference is set to null
// after the unlinking, which would drop the rest of the list.
void DeletePoint(Point*& point, Board* board) {
  if (point == nullptr) return;
  NotePointGone(board, point);
  UnlinkPoint(board, point);
  point = nullptr;
}

void RemoveConnection(Connection* connection, Board* board) {
  NoteConnectionGone(board, connection);
  UnlinkConnection(board, connection);
}

void MovePoint(Board* board, Point* point, Float48 x, Float48 y) {
  const Float48 oldX = point->x;
  const Float48 oldY = point->y;
  point->x = x;
  point->y = y;
  // The index is given only the point, so the new coordinates must already be in it; the old ones
  // survive in the copies for the undo note.
  IndexMovePoint(board, point);
  JournalPoint(board, JournalKind::PointChanged, point);
  NotePointMoved(board, point, oldX, oldY);
}

void SetPointGroup(Board* board, Point* point, Group* group) {
  Group* const old = point->group;
  point->group = group;
  NoteBoardChanged(board);
  NotePointRegrouped(board, point, old);
}

void RenameBoard(Board* board, std::string_view name) {
  const NameStr old = board->name;
  board->name.Set(name);
  NoteBoardChanged(board);
  NoteRenamed(board, nullptr, old);
}

void RenameGroup(Board* board, Group* group, std::string_view name) {
  const NameStr old = group->name;
  group->name.Set(name);
  NoteBoardChanged(board);
  // Edge outlines are matched by their group's name, so a rename can change the board's edge. A
  // board's own name has no such effect.
  JournalOthers(board);
  NoteRenamed(board, group, old);
}

void SetPointPad(Board* board, Point* point, bool pad) {
  // Leaving early keeps an unchanged mark from adding a revision, a journal entry or an undo note.
  // Past this test the mark has flipped, so the note needs no old value.
  if (point->markedPad == pad) return;
  point->markedPad = pad;
  NoteBoardChanged(board);
  JournalPoint(board, JournalKind::PointChanged, point);
  NotePadMarked(board, point);
}

void SetFabSettings(Board* board, const FabSettings& settings) {
  if (board->fab == settings) return;
  const FabSettings old = board->fab;
  board->fab = settings;
  NoteBoardChanged(board);
  NoteSettingsChanged(board, old);
}

void DeleteGroup(Board* board, Group* group) {
  NoteGroupGone(board, group);
  UnlinkGroup(board, group);
  NoteBoardChanged(board);
}

void DeleteOutline(Board* board, Outline* outline) {
  // Vertex by vertex from the head, so that an undo puts each back in turn.
  while (outline->vertices != nullptr) DeleteOutlineVertex(board, outline->vertices);
  // Noted after the vertices, so an undo running backwards restores the outline before the
  // vertices that belong to it.
  NoteOutlineGone(board, outline);
  UnlinkOutline(board, outline);
  NoteBoardChanged(board);
}

void DeleteOutlineVertex(Board* board, OutlineVertex* vertex) {
  // Must come first, because UnlinkVertex frees the vertex.
  NoteVertexGone(board, vertex);
  UnlinkVertex(vertex);
  NoteBoardChanged(board);
  JournalOthers(board);
}

void DropSpatialIndex(Board* board) {
  FreeSpatialIndex(board->index);
  // Cleared so that FreeBoardRecord doesn't hand the same index to FreeSpatialIndex again.
  board->index = nullptr;
}

void FreeBoardRecord(Board* board) {
  // The history, journal and index are reached through the board, so they go before its record.
  // The caller's pointer is dangling afterwards.
  FreeBoardHistory(board);
  StopFollowingBoard(board);
  FreeSpatialIndex(board->index);
  FreeRecord(board, sizeof(Board));
  HeapGive(kBoardSize);
}
