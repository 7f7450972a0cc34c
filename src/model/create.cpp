#include "model/create.h"

#include <new>

#include "model/state.h"
#include "platform/heap.h"
#include "platform/record_pool.h"

namespace {

// Head insertion into a doubly linked list, the way every list grows.
template <typename Record>
void PushFront(Record*& head, Record* record) {
  record->prev = nullptr;
  record->next = head;
  if (head != nullptr) head->prev = record;
  head = record;
}

// Records are trivially destructible plain structs; they live in the
// record pool.
template <typename Record>
Record* NewRecord() {
  return new (AllocateRecord(sizeof(Record))) Record{};
}

}  // namespace

void NewBoard(Board*& board) {
  HeapTake(kBoardSize);
  Board* b = NewRecord<Board>();
  b->name.Set("NONAME");
  b->fileName.Set("NOVY.CUP");
  PushFront(BoardList, b);
  board = b;
}

void NewGroup(Group*& group, Board* board, Group* parent) {
  if (board == nullptr) {
    group = nullptr;
    return;
  }
  HeapTake(kGroupSize);
  Group* g = NewRecord<Group>();
  g->name.Set("Nova skupina");
  g->board = board;
  g->parent = parent;
  PushFront(parent != nullptr ? parent->children : board->groups, g);
  group = g;
}

void NewPoint(Point*& point, Board* board, Group* group, Float48 x, Float48 y,
              std::uint16_t number) {
  if (board == nullptr || board->pointCount >= kMaxPointsPerBoard) return;
  HeapTake(kPointSize);
  Point* p = NewRecord<Point>();
  p->x = x;
  p->y = y;
  p->number = number;
  p->group = group;
  PushFront(board->points, p);
  ++board->pointCount;
  point = p;
}

void NewConnection(Connection*& connection, Board* board, Point* pointA, Point* pointB) {
  if (board == nullptr || pointA == nullptr || pointB == nullptr) return;
  HeapTake(kConnectionSize);
  Connection* c = NewRecord<Connection>();
  c->pointA = pointA;
  c->pointB = pointB;
  ++pointA->refCount;
  ++pointB->refCount;
  PushFront(board->connections, c);
  connection = c;
}

void NewOutline(Outline*& outline, Board* board, Group* group) {
  if (board == nullptr) {
    outline = nullptr;
    return;
  }
  HeapTake(kOutlineSize);
  Outline* o = NewRecord<Outline>();
  o->group = group;
  o->next = board->outlines;
  board->outlines = o;
  outline = o;
}

void NewOutlineVertex(OutlineVertex*& vertex, Outline* outline, Float48 x, Float48 y) {
  if (outline == nullptr) {
    vertex = nullptr;
    return;
  }
  HeapTake(kOutlineVertexSize);
  OutlineVertex* v = NewRecord<OutlineVertex>();
  v->x = x;
  v->y = y;
  v->outline = outline;
  PushFront(outline->vertices, v);
  vertex = v;
}

void DeletePoint(Point*& point, Board* board) {
  if (point == nullptr) return;
  Point* prev = point->prev;
  Point* next = point->next;
  FreePointRecord(point);
  point = nullptr;
  --board->pointCount;
  if (next != nullptr) next->prev = prev;
  if (prev != nullptr) {
    prev->next = next;
  } else {
    board->points = next;
  }
}

void FreeBoardRecord(Board* board) {
  FreeRecord(board, sizeof(Board));
  HeapGive(kBoardSize);
}

void FreeGroupRecord(Group* group) {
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
