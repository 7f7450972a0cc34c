/*
 * Puts records into a board's linked lists and takes them out, together with what depends on the
 * lists: heap accounting, pointCount, the refCount of connection ends, the spatial index and the
 * change journal. Making charges the heap and links the record before the index and journal hear
 * of it; unlinking tells them first, while the record still stands in its place, and frees it
 * last. LinkAfter and Unlink serve the doubly linked lists, while outlines are spliced by hand
 * with the help of OutlineBefore. Vertices reach neither index nor journal from here.
 */
#include "model/record_links.h"

#include <new>

#include "model/change_journal.h"
#include "model/spatial_index.h"
#include "platform/heap.h"
#include "platform/record_pool.h"

namespace {

// Records are trivially destructible plain structs; they live in the record
// pool.
template <typename Record>
Record* NewRecord() {
  // The empty braces zero the plain fields, so refCount starts at 0 and historyId at 0, which
  // IdTable::IdOf reads as having no id yet.
  return new (AllocateRecord(sizeof(Record))) Record{};
}

// Links a record of a doubly linked list after `after`, or at the head.
template <typename Record>
void LinkAfter(Record*& head, Record* after, Record* record) {
  // The slot is the pointer that leads to the new place, either the head or after->next, so one
  // path serves both. It is overwritten last because the record's next is read from it.
  Record*& slot = after != nullptr ? after->next : head;
  record->prev = after;
  record->next = slot;
  if (slot != nullptr) slot->prev = record;
  slot = record;
}

template <typename Record>
void Unlink(Record*& head, Record* record) {
  if (record->next != nullptr) record->next->prev = record->prev;
  if (record->prev != nullptr) {
    record->prev->next = record->next;
  } else {
    // No record before it means it was the head; removing a lone record leaves the head null.
    head = record->next;
  }
}

}  // namespace

Point* LinkNewPoint(Board* board, Point* after, Group* group, Float48 x, Float48 y,
                    std::uint16_t number) {
  HeapTake(kPointSize);
  Point* p = NewRecord<Point>();
  p->x = x;
  p->y = y;
  p->number = number;
  p->group = group;
  LinkAfter(board->points, after, p);
  ++board->pointCount;
  IndexAddPoint(board, p);
  JournalPoint(board, JournalKind::PointMade, p);
  return p;
}

Connection* LinkNewConnection(Board* board, Connection* after, Point* pointA, Point* pointB) {
  HeapTake(kConnectionSize);
  Connection* c = NewRecord<Connection>();
  c->pointA = pointA;
  c->pointB = pointB;
  // A connection from a point to itself counts twice here, and UnlinkConnection takes both back.
  ++pointA->refCount;
  ++pointB->refCount;
  LinkAfter(board->connections, after, c);
  IndexAddConnection(board, c);
  JournalConnection(board, JournalKind::ConnectionMade, c);
  return c;
}

Group* LinkNewGroup(Board* board, Group* parent, Group* after) {
  HeapTake(kGroupSize);
  Group* g = NewRecord<Group>();
  g->name.Set("Nova skupina");
  g->board = board;
  g->parent = parent;
  LinkAfter(parent != nullptr ? parent->children : board->groups, after, g);
  JournalOthers(board);
  return g;
}

Outline* LinkNewOutline(Board* board, Outline* after, Group* group) {
  HeapTake(kOutlineSize);
  Outline* o = NewRecord<Outline>();
  o->group = group;
  Outline*& slot = after != nullptr ? after->next : board->outlines;
  o->next = slot;
  slot = o;
  JournalOthers(board);
  return o;
}

OutlineVertex* LinkNewVertex(Outline* outline, OutlineVertex* after, Float48 x, Float48 y) {
  HeapTake(kOutlineVertexSize);
  OutlineVertex* v = NewRecord<OutlineVertex>();
  v->x = x;
  v->y = y;
  v->outline = outline;
  LinkAfter(outline->vertices, after, v);
  return v;
}

void UnlinkPoint(Board* board, Point* point) {
  // The connections at the point must be gone by now, as each holds a plain pointer to it.
  JournalPoint(board, JournalKind::PointGone, point);
  IndexRemovePoint(board, point);
  Unlink(board->points, point);
  --board->pointCount;
  FreePointRecord(point);
}

void UnlinkConnection(Board* board, Connection* connection) {
  JournalConnection(board, JournalKind::ConnectionGone, connection);
  IndexRemoveConnection(board, connection);
  // Both ends must still be alive here, so connections are unlinked before their points.
  --connection->pointA->refCount;
  --connection->pointB->refCount;
  Unlink(board->connections, connection);
  FreeConnectionRecord(connection);
}

void UnlinkGroup(Board* board, Group* group) {
  JournalOthers(board);
  Unlink(group->parent != nullptr ? group->parent->children : board->groups, group);
  FreeGroupRecord(group);
}

void UnlinkOutline(Board* board, Outline* outline) {
  JournalOthers(board);
  // Null means the outline is the head, and then board->outlines itself moves on.
  Outline* before = OutlineBefore(board, outline);
  (before != nullptr ? before->next : board->outlines) = outline->next;
  for (OutlineVertex* v = outline->vertices; v != nullptr;) {
    // Read before the vertex is freed. The vertices are not unlinked one by one, since their whole
    // list goes.
    OutlineVertex* next = v->next;
    FreeOutlineVertexRecord(v);
    v = next;
  }
  FreeOutlineRecord(outline);
}

void UnlinkVertex(OutlineVertex* vertex) {
  Unlink(vertex->outline->vertices, vertex);
  FreeOutlineVertexRecord(vertex);
}

void FreeGroupRecord(Group* group) {
  // Two sizes are in play: the pool gets back the struct's real size, as NewRecord asked for it,
  // and the accounting gets the nominal size that HeapTake charged. The same holds for the other
  // record types below.
  FreeRecord(group, sizeof(Group));
  HeapGive(kGroupSize);
}

void FreePointRecord(Point* point) {
  FreeRecord(point, sizeof(Point));
  HeapGive(kPointSize);
}

void FreeConnectionRecord(Connection* connection) {
  FreeRecord(connection, sizeof(Connection));
  HeapGive(kConnectionSize);
}

void FreeOutlineRecord(Outline* outline) {
  FreeRecord(outline, sizeof(Outline));
  HeapGive(kOutlineSize);
}

void FreeOutlineVertexRecord(OutlineVertex* vertex) {
  FreeRecord(vertex, sizeof(OutlineVertex));
  HeapGive(kOutlineVertexSize);
}

Outline* OutlineBefore(const Board* board, const Outline* outline) {
  Outline* before = nullptr;
  for (Outline* o = board->outlines; o != nullptr && o != outline; o = o->next) before = o;
  return before;
}
