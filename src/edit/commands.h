#pragma once
// Commands that change a board.

#include <cstdint>

#include "model/records.h"

// The action of the current EditState, once per main-loop pass.
void EditStep();
void MarkNet(Board* board, Connection* connection);
void MarkDanglingPoints(Board* board);
void RemoveOrphanPoints(Board* board);
void DeleteConnection(Connection*& connection, Board* board);
void InsertPointOnConnection(Connection*& connection, Board* board, Group* group, int column,
                             int row);
// The point created first among those with the number, or null.
void FindPointByNumber(Point*& point, Board* board, std::uint16_t number);
// Ends a pending connection or drag (used when currentBoard changes).
void CancelPendingEdit();
