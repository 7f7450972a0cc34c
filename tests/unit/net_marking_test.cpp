// Marking the net of a connection: the connections joined to it through
// shared point records.
#include "edit/net_marking.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "edit/commands.h"
#include "edit/edit_step.h"
#include "model/create.h"
#include "model/state.h"
#include "model/teardown.h"
#include "program_fixture.h"

namespace {

class NetMarkingTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    NewBoard(currentBoard);
  }

  Point* MakePoint(double x = 0, double y = 0) {
    Point* p = nullptr;
    NewPoint(p, currentBoard, nullptr, x, y, 0);
    return p;
  }
  Connection* Connect(Point* a, Point* b) {
    Connection* c = nullptr;
    NewConnection(c, currentBoard, a, b);
    return c;
  }
  std::vector<int> Marks() const {
    std::vector<int> marks;
    for (Connection* c = currentBoard->connections; c != nullptr; c = c->next) {
      marks.push_back(c->netMark);
    }
    return marks;
  }
};

TEST_F(NetMarkingTest, MarksTheNetAndNothingElse) {
  Point* p = MakePoint();
  Point* q = MakePoint();
  Point* r = MakePoint();
  Point* s = MakePoint();
  Point* t = MakePoint();
  Connection* pq = Connect(p, q);
  Connection* qr = Connect(q, r);
  Connection* st = Connect(s, t);
  MarkNet(currentBoard, qr);
  EXPECT_EQ(pq->netMark, 1);
  EXPECT_EQ(qr->netMark, 1);
  EXPECT_EQ(st->netMark, 0);
  // Another click replaces the marks.
  MarkNet(currentBoard, st);
  EXPECT_EQ(Marks(), (std::vector<int>{1, 0, 0}));
  // No connection under the mouse clears them all.
  MarkNet(currentBoard, nullptr);
  EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 0}));
  MarkNet(nullptr, pq);
}

TEST_F(NetMarkingTest, PointsJoinByRecordNotByPosition) {
  Point* a = MakePoint(5, 5);
  Point* b = MakePoint(5, 5);  // same place, another record
  Connection* left = Connect(MakePoint(0, 0), a);
  Connection* right = Connect(b, MakePoint(9, 9));
  MarkNet(currentBoard, left);
  EXPECT_EQ(left->netMark, 1);
  EXPECT_EQ(right->netMark, 0);
}

TEST_F(NetMarkingTest, LoopsCyclesAndBothDirections) {
  // A triangle with a tail, a loop at one corner and a branch drawn towards
  // the net (its pointB is in the net, its pointA outside).
  Point* a = MakePoint();
  Point* b = MakePoint();
  Point* c = MakePoint();
  Point* tail = MakePoint();
  Point* outer = MakePoint();
  const std::vector<Connection*> net = {
      Connect(a, b),    Connect(b, c), Connect(c, a),
      Connect(c, tail), Connect(a, a), Connect(outer, tail),
  };
  Connection* apart = Connect(MakePoint(), MakePoint());
  for (Connection* start : net) {
    MarkNet(currentBoard, start);
    for (Connection* member : net) EXPECT_EQ(member->netMark, 1);
    EXPECT_EQ(apart->netMark, 0);
  }
}

TEST_F(NetMarkingTest, ALoneLoopIsItsOwnNet) {
  Point* p = MakePoint();
  Connection* loop = Connect(p, p);
  Connection* other = Connect(MakePoint(), MakePoint());
  other->netMark = 1;
  MarkNet(currentBoard, loop);
  EXPECT_EQ(loop->netMark, 1);
  EXPECT_EQ(other->netMark, 0);
}

// The longest chain a board can hold: 65,535 points, 65,534 connections.
// A recursive flood would need that many nested calls.
TEST_F(NetMarkingTest, LongestChainIsMarkedWithoutRecursion) {
  std::vector<Point*> points;
  while (currentBoard->pointCount < kMaxPointsPerBoard) points.push_back(MakePoint());
  std::vector<Connection*> chain;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    chain.push_back(Connect(points[i], points[i + 1]));
  }
  ASSERT_EQ(chain.size(), 65534u);
  for (Connection* start : {chain.front(), chain[chain.size() / 2], chain.back()}) {
    MarkNet(currentBoard, nullptr);
    MarkNet(currentBoard, start);
    std::size_t marked = 0;
    for (Connection* c : chain) marked += c->netMark == 1;
    EXPECT_EQ(marked, chain.size());
  }
  // Cutting the chain in the middle leaves each half its own net.
  Connection* cut = chain[30000];
  DeleteConnection(cut, currentBoard);
  MarkNet(currentBoard, chain.back());
  EXPECT_EQ(chain[29999]->netMark, 0);
  EXPECT_EQ(chain[30001]->netMark, 1);
  EXPECT_EQ(chain.front()->netMark, 0);
}

// The marks of the plain flood, repeated until nothing changes.
std::vector<int> ReferenceMarks(Board* board, Connection* start) {
  std::vector<Connection*> all;
  for (Connection* c = board->connections; c != nullptr; c = c->next) all.push_back(c);
  std::vector<int> marks(all.size(), 0);
  std::vector<const Point*> reached = {start->pointA, start->pointB};
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (marks[i] == 1) continue;
      bool touches = false;
      for (const Point* p : reached) touches |= all[i]->pointA == p || all[i]->pointB == p;
      if (!touches) continue;
      marks[i] = 1;
      reached.push_back(all[i]->pointA);
      reached.push_back(all[i]->pointB);
      grew = true;
    }
  }
  return marks;
}

TEST_F(NetMarkingTest, AgreesWithThePlainFloodOnRandomBoards) {
  std::mt19937 random(20240521);
  for (int round = 0; round < 20; ++round) {
    FreeAllBoardsQuietly();
    NewBoard(currentBoard);
    std::vector<Point*> points;
    const int pointTotal = 5 + round * 7;
    for (int i = 0; i < pointTotal; ++i) points.push_back(MakePoint());
    std::vector<Connection*> connections;
    std::uniform_int_distribution<int> pick(0, pointTotal - 1);
    for (int i = 0; i < pointTotal * 3 / 4; ++i) {
      connections.push_back(Connect(points[pick(random)], points[pick(random)]));
    }
    // Odd rounds understate the point count, so that the table of ends
    // starts small and has to grow while it is filled.
    const std::uint16_t count = currentBoard->pointCount;
    if (round % 2 == 1) currentBoard->pointCount = 1;
    for (Connection* start : connections) {
      MarkNet(currentBoard, start);
      ASSERT_EQ(Marks(), ReferenceMarks(currentBoard, start)) << "round " << round;
    }
    currentBoard->pointCount = count;
  }
}

}  // namespace
