// Constructors, lists and point deletion of the board model.
#include <gtest/gtest.h>

#include "model/create.h"
#include "model/state.h"
#include "platform/heap.h"
#include "program_fixture.h"

namespace {

class ModelTest : public ProgramTest {};

// Each new board is linked in at the front, so after two calls the second is the head and the
// first hangs on its next pointer. The strings and zeros are the defaults a fresh board must
// carry.
TEST_F(ModelTest, NewBoardIsEmptyAndHeadOfTheList) {
  Board* first = nullptr;
  NewBoard(first);
  Board* second = nullptr;
  NewBoard(second);
  EXPECT_EQ(BoardList, second);
  EXPECT_EQ(second->next, first);
  EXPECT_EQ(first->prev, second);
  EXPECT_EQ(second->prev, nullptr);
  EXPECT_EQ(second->name, "NONAME");
  EXPECT_EQ(second->fileName, "NOVY.CUP");
  EXPECT_EQ(second->pointCount, 0);
  EXPECT_EQ(second->points, nullptr);
  EXPECT_EQ(second->groups, nullptr);
  EXPECT_EQ(currentBoard, nullptr);  // not made current
}

TEST_F(ModelTest, ListsRunNewestFirst) {
  Board* b = nullptr;
  NewBoard(b);
  Point* p[3] = {};
  // p[0] is made first and p[2] last, so the list reads p[2], p[1], p[0]. The equal coordinates
  // show that only the order of creation counts.
  for (auto& point : p) NewPoint(point, b, nullptr, 1, 2, 0);
  EXPECT_EQ(b->points, p[2]);
  EXPECT_EQ(p[2]->next, p[1]);
  EXPECT_EQ(p[1]->next, p[0]);
  EXPECT_EQ(p[0]->prev, p[1]);
  EXPECT_EQ(b->pointCount, 3);
  Group* parent = nullptr;
  NewGroup(parent, b, nullptr);
  Group* ga = nullptr;
  Group* gb = nullptr;
  NewGroup(ga, b, parent);
  NewGroup(gb, b, parent);
  // A group made with a parent goes to the front of that parent's children, and the head of the
  // board's own list stays the parent.
  EXPECT_EQ(parent->children, gb);
  EXPECT_EQ(gb->next, ga);
  EXPECT_EQ(ga->prev, gb);
  EXPECT_EQ(gb->prev, nullptr);
  EXPECT_EQ(b->groups, parent);
  EXPECT_EQ(gb->name, "Nova skupina");
}

TEST_F(ModelTest, NullOwnersMakeNothing) {
  // The address is only compared, not followed. NewPoint must leave the caller's pointer alone
  // when the board is null, while the group, outline and vertex constructors below set theirs to
  // null.
  Point* p = reinterpret_cast<Point*>(0x1);  // must stay as it was
  const std::int32_t heap = HeapFree();
  NewPoint(p, nullptr, nullptr, 0, 0, 0);
  EXPECT_EQ(p, reinterpret_cast<Point*>(0x1));
  Connection* c = nullptr;
  NewConnection(c, nullptr, nullptr, nullptr);
  EXPECT_EQ(c, nullptr);
  Board* b = nullptr;
  NewBoard(b);
  Group* parent = nullptr;
  NewGroup(parent, b, nullptr);
  // Starting from a valid pointer shows that the call itself wrote the null.
  Group* g = parent;
  NewGroup(g, nullptr, parent);
  EXPECT_EQ(g, nullptr);
  Outline* o = reinterpret_cast<Outline*>(0x1);
  NewOutline(o, nullptr, nullptr);
  EXPECT_EQ(o, nullptr);
  OutlineVertex* v = reinterpret_cast<OutlineVertex*>(0x1);
  NewOutlineVertex(v, nullptr, 0, 0);
  EXPECT_EQ(v, nullptr);
  // Only the board (112) and the parent group (104) were charged, 216 bytes together, so the
  // refused calls took nothing from the heap.
  EXPECT_EQ(HeapFree(), heap - 112 - 104);
}

TEST_F(ModelTest, SelfConnectionCountsTwice) {
  Board* b = nullptr;
  NewBoard(b);
  Point* p = nullptr;
  NewPoint(p, b, nullptr, 0, 0, 0);
  Connection* c = nullptr;
  NewConnection(c, b, p, p);
  // The count is of connection ends, not of connections: both ends of c lie on p.
  EXPECT_EQ(p->refCount, 2u);
  EXPECT_EQ(b->connections, c);
}

TEST_F(ModelTest, DeletePointRelinks) {
  Board* b = nullptr;
  NewBoard(b);
  Point* p[3] = {};
  for (auto& point : p) NewPoint(point, b, nullptr, 0, 0, 0);
  // DeletePoint nulls the pointer it is given, here a local copy, and relinks the list separately.
  // The array entry p[2] is stale afterwards and must not be followed.
  Point* head = b->points;  // p[2]
  DeletePoint(head, b);
  EXPECT_EQ(head, nullptr);
  EXPECT_EQ(b->points, p[1]);
  EXPECT_EQ(p[1]->prev, nullptr);
  Point* tail = p[0];
  DeletePoint(tail, b);
  EXPECT_EQ(p[1]->next, nullptr);
  Point* none = nullptr;
  // Deleting null is allowed and leaves the count alone: 3 - 2 = 1.
  DeletePoint(none, b);
  EXPECT_EQ(b->pointCount, 1);
  Point* last = p[1];
  DeletePoint(last, b);
  EXPECT_EQ(b->points, nullptr);
  EXPECT_EQ(b->pointCount, 0);
}

TEST_F(ModelTest, NamesKeepTheirCapacity) {
  Board* b = nullptr;
  NewBoard(b);
  b->name.Set(std::string(70, 'x'));
  EXPECT_EQ(b->name.View().size(), 64u);
  // File names as long as the file system allows one.
  b->fileName.Set(std::string(300, 'f'));
  EXPECT_EQ(b->fileName.View().size(), 255u);
}

TEST_F(ModelTest, AtMost65535PointsPerBoard) {
  Board* b = nullptr;
  NewBoard(b);
  Point* p = nullptr;
  // p is overwritten on each turn, but the points stay reachable through the board's list. The
  // next call, for point 65,536, must leave both its pointer and the count unchanged.
  for (std::uint32_t i = 0; i < kMaxPointsPerBoard; ++i) NewPoint(p, b, nullptr, i, 0, 0);
  EXPECT_EQ(b->pointCount, 65535);
  Point* refused = nullptr;
  NewPoint(refused, b, nullptr, 0, 0, 0);
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(b->pointCount, 65535);
}

TEST_F(ModelTest, HeapAccountsRoundedRecordSizes) {
  const std::int32_t start = HeapFree();
  Board* b = nullptr;
  NewBoard(b);
  EXPECT_EQ(start - HeapFree(), 112);
  Point* p = nullptr;
  NewPoint(p, b, nullptr, 0, 0, 0);
  Connection* c = nullptr;
  NewConnection(c, b, p, p);
  Outline* o = nullptr;
  NewOutline(o, b, nullptr);
  OutlineVertex* v = nullptr;
  NewOutlineVertex(v, o, 0, 0);
  Group* g = nullptr;
  NewGroup(g, b, nullptr);
  // One record of each kind is live, in the order made: board, point, connection, outline, vertex,
  // group, 344 in all.
  EXPECT_EQ(start - HeapFree(), 112 + 48 + 24 + 32 + 24 + 104);
}

}  // namespace
