#include "edit/commands.h"

#include "edit/foot_point.h"
#include "edit/point_limit.h"
#include "edit/state.h"
#include "model/board_revision.h"
#include "model/create.h"
#include "model/history.h"
#include "platform/state.h"
#include "platform/translation.h"
#include "view/transform.h"

void MarkDanglingPoints(Board* board) {
  if (board == nullptr) return;
  for (Point* p = board->points; p != nullptr; p = p->next) {
    if (p->refCount == 1) p->danglingMark = 4;
  }
  NoteBoardChanged(board);
}

void RemoveOrphanPoints(Board* board) {
  if (board == nullptr) return;
  Point* next = nullptr;
  for (Point* p = board->points; p != nullptr; p = next) {
    next = p->next;
    // The first end of a pending connection has no connection yet, and a
    // dragged point may have none: both stay while anchorPoint needs them.
    if (p->refCount != 0 || p == anchorPoint) continue;
    if (p == hoverPoint) hoverPoint = nullptr;
    if (p == prevHoverPoint) prevHoverPoint = nullptr;
    Point* doomed = p;
    DeletePoint(doomed, board);
  }
}

void DeleteConnection(Connection*& connection, Board* board) {
  if (connection == nullptr) return;
  Connection* const c = connection;
  if (hoverConnection == c) hoverConnection = nullptr;
  connection = nullptr;
  RemoveConnection(c, board);
}

void InsertPointOnConnection(Connection*& connection, Board* board, Group* group, int column,
                             int row) {
  if (connection == nullptr || board == nullptr) return;
  Point* const a = connection->pointA;
  Point* const b = connection->pointB;
  Float48 nx = 0.0;
  Float48 ny = 0.0;
  if (!FootPoint(*a, *b, ScreenToWorldX(column), ScreenToWorldY(row), nx, ny)) return;
  // Checked before the connection goes, so that a full board keeps it.
  if (!BoardCanTakePoint(board)) {
    notice = Tr(kPointLimitMessage);
    return;
  }
  DeleteConnection(connection, board);
  Point* n = nullptr;
  NewPoint(n, board, group, nx, ny, 0);
  Connection* made = nullptr;
  NewConnection(made, board, a, n);
  NewConnection(made, board, n, b);
}

void FindPointByNumber(Point*& point, Board* board, std::uint16_t number) {
  point = nullptr;
  if (board == nullptr) return;
  // No early exit: the last match, nearest the tail, is the oldest point.
  for (Point* p = board->points; p != nullptr; p = p->next) {
    if (p->number == number) point = p;
  }
}
