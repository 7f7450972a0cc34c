#pragma once
// Where the points and connections of a board lie. Drawing and hit testing
// ask for what lies in a box of the world instead of walking whole lists, so
// that their cost follows what can be in view, not the size of the board.
//
// The model keeps it up to date in its own operations (create.h): making and
// deleting points and connections, moving a point, freeing a board. Whoever
// changes a point's place or the connections of a board goes through them.
//
// Connections with the same first and second point ("twins") are one segment
// here: drawn in list order, the twin nearest the tail covers all the others
// pixel for pixel, and a hit test meets the one nearest the head first.

#include <cstddef>
#include <cstdint>

#include "model/records.h"

struct SpatialIndex;

struct WorldBox {
  double minX, minY, maxX, maxY;
};

// One segment: its ends and the twins nearest the head and the tail.
struct IndexedSegment {
  const Point* a;
  const Point* b;
  Connection* newest;
  Connection* oldest;
};

using SegmentVisitor = void (*)(const IndexedSegment& segment, void* context);
using PointVisitor = void (*)(Point* point, void* context);

// Every segment whose box meets `box`, and every segment with an end too far
// out to be placed (a coordinate above 2^40 or not finite), once each, in no
// order.
void VisitSegments(const Board* board, const WorldBox& box, SegmentVisitor visit, void* context);
// Every point in `box`, and every point too far out to be placed (a
// coordinate above 2^40 or not finite), once each, in no order.
void VisitPoints(const Board* board, const WorldBox& box, PointVisitor visit, void* context);
// A box around every point of the board that lies within 2^40 (it may be
// larger); AllPointsInExtent says whether that is all of them.
WorldBox IndexedExtent(const Board* board);
bool AllPointsInExtent(const Board* board);
std::size_t IndexedConnections(const Board* board);
// The board's revision when a connection was last made or deleted (0 for
// none): while it stands, only points may have moved and marks changed.
std::uint64_t ConnectionsRevision(const Board* board);
// The last connection of the board's list (null for none).
Connection* OldestConnection(const Board* board);
// Points' indexSlot values lie below this; a slot names one point of the
// board at a time, so per-point arrays can be indexed by it.
std::uint32_t IndexedPointSlots(const Board* board);
// Whether the point is one of the board's (by its slot).
bool IndexHoldsPoint(const Board* board, const Point* point);
// Checks the index against the board's lists: the first fault found, or
// null. For the consistency checks of the sanitizer build.
const char* IndexFault(const Board* board);

// ---- maintenance, for the model's operations only ----------------------------

SpatialIndex* NewSpatialIndex();
void FreeSpatialIndex(SpatialIndex* index);
// A point just put at the head of the board's list.
void IndexAddPoint(Board* board, Point* point);
// A point about to be unlinked and freed.
void IndexRemovePoint(Board* board, Point* point);
// A point whose x or y changed.
void IndexMovePoint(Board* board, Point* point);
// A connection just put at the head of the board's list.
void IndexAddConnection(Board* board, Connection* connection);
// A connection about to be unlinked and freed.
void IndexRemoveConnection(Board* board, Connection* connection);
