#pragma once
// Commands that change a board.

#include <cstdint>

#include "model/records.h"

void MarkDanglingPoints(Board* board);
// Deletes every point without a connection, except anchorPoint.
void RemoveOrphanPoints(Board* board);
void DeleteConnection(Connection*& connection, Board* board);
// Splits the connection at the foot point of the screen position. On a full
// board nothing changes and `notice` says why.
void InsertPointOnConnection(Connection*& connection, Board* board, Group* group, int column,
                             int row);
// The point created first among those with the number, or null.
void FindPointByNumber(Point*& point, Board* board, std::uint16_t number);
