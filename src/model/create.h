#pragma once
// Constructors of the board records and deletion of a single point.
// A null owner makes nothing (see each function).

#include "model/records.h"

// Pushes a new board on BoardList; currentBoard is not changed.
void NewBoard(Board*& board);
// group := null for a null board.
void NewGroup(Group*& group, Board* board, Group* parent);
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

// Releases one record's memory and its heap accounting. The teardown and the
// edit commands use these so that the accounting stays in one place.
void FreeBoardRecord(Board* board);
void FreeGroupRecord(Group* group);
void FreePointRecord(Point* point);
void FreeConnectionRecord(Connection* connection);
void FreeOutlineRecord(Outline* outline);
void FreeOutlineVertexRecord(OutlineVertex* vertex);
