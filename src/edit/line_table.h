#pragma once
// The connections of a big board by the direction and place of their
// lines, for hit tests. On a board of long connections every cell of the
// spatial index is crossed by a large share of them, while only the few
// whose lines pass near the mouse can be picked; this table finds those.
// It is made when asked for, once per revision of the board.

#include <cstddef>

#include "model/records.h"

// Where a connection's ends lie, as the table holds them.
struct LineEnd {
  double x, y;
};
// The connection's record is only named, not read: the visitor reads it when
// it needs more than the ends. `measured`: both ends lie within 2^40.
using ConnectionVisitor = void (*)(const LineEnd& a, const LineEnd& b, Connection* connection,
                                   bool measured, void* context);

// Every connection of the board that can pass within `reach` of (wx, wy)
// (and every one with ends too far out or not finite), once each, in no
// order; some farther ones may be visited too.
void VisitConnectionsNear(const Board* board, double wx, double wy, double reach,
                          ConnectionVisitor visit, void* context);
// Lets go of the table (a test's reset).
void ForgetLineTable();
