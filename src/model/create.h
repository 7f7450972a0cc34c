#pragma once
// Constructors of the board records and the operations that change a board.
// A null owner makes nothing (see each function). Every change made here to a
// board with a step open on it is recorded in its undo history.

#include <string_view>

#include "model/records.h"

// Pushes a new board on BoardList; currentBoard is not changed.
void NewBoard(Board*& board);
// group := null for a null board.
void NewGroup(Group*& group, Board* board, Group* parent);
// The same, with the new group just after `after`, a group of the same
// parent's sibling list (null: at its head).
void NewGroupAfter(Group*& group, Board* board, Group* parent, Group* after);
// Makes nothing (point keeps its value) for a null board or a board that
// already holds kMaxPointsPerBoard points.
void NewPoint(Point*& point, Board* board, Group* group, Float48 x, Float48 y,
              std::uint16_t number);
// Makes nothing for a null board or a null end.
void NewConnection(Connection*& connection, Board* board, Point* pointA, Point* pointB);
// outline := null for a null board.
void NewOutline(Outline*& outline, Board* board, Group* group);
// vertex := null for a null outline.
void NewOutlineVertex(OutlineVertex*& vertex, Outline* outline, Float48 x, Float48 y);
// Unlinks and frees one point; its connections are not looked at.
void DeletePoint(Point*& point, Board* board);
// Unlinks and frees one connection; each end gives back one reference.
void RemoveConnection(Connection* connection, Board* board);
// A point's new position.
void MovePoint(Board* board, Point* point, Float48 x, Float48 y);
// The group a point belongs to (may be null).
void SetPointGroup(Board* board, Point* point, Group* group);
// New names; a longer text keeps its first 64 characters.
void RenameBoard(Board* board, std::string_view name);
void RenameGroup(Board* board, Group* group, std::string_view name);
// Whether the point is a marked pad; a change only when it differs.
void SetPointPad(Board* board, Point* point, bool pad);
// The board's fabrication settings; a change only when they differ.
void SetFabSettings(Board* board, const FabSettings& settings);
// Unlinks and frees a group that has no child groups; the caller makes sure
// that no point or outline still names it.
void DeleteGroup(Board* board, Group* group);
// Unlinks and frees an outline with its vertices.
void DeleteOutline(Board* board, Outline* outline);
void DeleteOutlineVertex(Board* board, OutlineVertex* vertex);
// Frees the board's spatial index ahead of freeing all its records at once
// (the teardown), so that no record has to leave it one by one.
void DropSpatialIndex(Board* board);

// Releases a board record, its history and its heap accounting (the
// teardown; its contents are freed first, see model/record_links.h).
void FreeBoardRecord(Board* board);
