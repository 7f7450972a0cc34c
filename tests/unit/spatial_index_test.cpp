// The spatial index follows every model operation, and its queries give
// everything that lies in a box. The hit tests and the drawing that rest on
// it are compared with full walks in pass_equivalence_test.cpp.
#include "model/spatial_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "model/create.h"
#include "model/history.h"
#include "model/state.h"
#include "model/teardown.h"
#include "program_fixture.h"

namespace {

class SpatialIndexTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    NewBoard(board_);
  }
  Board* board_ = nullptr;
};

template <typename Record>
Record* Nth(Record* head, std::size_t n) {
  while (head != nullptr && n-- > 0) head = head->next;
  return head;
}

// Some coordinates lie beyond the grid (2^40 and more, infinite, NaN).
double RandomCoordinate(std::mt19937& rng) {
  const int kind = static_cast<int>(rng() % 40);
  if (kind == 0) return std::numeric_limits<double>::quiet_NaN();
  if (kind == 1) return std::numeric_limits<double>::infinity();
  if (kind == 2) return -3e15;
  if (kind < 6) return std::uniform_real_distribution<double>(-1e5, 1e5)(rng);
  return std::round(std::uniform_real_distribution<double>(-300, 300)(rng));
}

bool Placeable(double v) { return std::fabs(v) <= 1099511627776.0; }

bool MeetsBox(const Point* a, const Point* b, const WorldBox& q) {
  return std::fmin(a->x, b->x) <= q.maxX && std::fmax(a->x, b->x) >= q.minX &&
         std::fmin(a->y, b->y) <= q.maxY && std::fmax(a->y, b->y) >= q.minY;
}

// The queries against walks of the lists: every segment (pair of ends, in
// order) that meets the box comes exactly once, with the first and the last
// of its twins in list order; the same for the points in the box.
void ExpectQueriesComplete(const Board* board, const WorldBox& q) {
  using Ends = std::pair<const Point*, const Point*>;
  std::map<Ends, std::pair<Connection*, Connection*>> twins;  // first, last in list order
  for (Connection* c = board->connections; c != nullptr; c = c->next) {
    auto [it, made] = twins.try_emplace(Ends{c->pointA, c->pointB}, c, c);
    if (!made) it->second.second = c;
  }
  auto onSegment = [](const IndexedSegment& s, void* context) {
    auto& seen = *static_cast<std::map<Ends, std::pair<int, IndexedSegment>>*>(context);
    auto& entry = seen[Ends{s.a, s.b}];
    ++entry.first;
    entry.second = s;
  };
  std::map<Ends, std::pair<int, IndexedSegment>> seen;
  VisitSegments(board, q, onSegment, &seen);
  for (const auto& [ends, firstLast] : twins) {
    const bool placed = Placeable(ends.first->x) && Placeable(ends.first->y) &&
                        Placeable(ends.second->x) && Placeable(ends.second->y);
    if (placed && !MeetsBox(ends.first, ends.second, q)) continue;
    ASSERT_EQ(seen[ends].first, 1) << "a segment in the box is visited once";
    EXPECT_EQ(seen[ends].second.newest, firstLast.first);
    EXPECT_EQ(seen[ends].second.oldest, firstLast.second);
  }
  for (const auto& [ends, entry] : seen) EXPECT_EQ(entry.first, 1);

  std::map<const Point*, int> pointVisits;
  VisitPoints(
      board, q,
      [](Point* p, void* context) { ++(*static_cast<std::map<const Point*, int>*>(context))[p]; },
      &pointVisits);
  for (const Point* p = board->points; p != nullptr; p = p->next) {
    const bool inBox = p->x >= q.minX && p->x <= q.maxX && p->y >= q.minY && p->y <= q.maxY;
    const bool placed = Placeable(p->x) && Placeable(p->y);
    if (inBox || !placed) {
      EXPECT_EQ(pointVisits[p], 1) << p->x << "," << p->y;
    }
  }
  for (const auto& [p, count] : pointVisits) EXPECT_EQ(count, 1);
}

TEST_F(SpatialIndexTest, EveryOperationKeepsItRight) {
  std::mt19937 rng(2718);
  std::vector<Point*> points;
  std::vector<Connection*> connections;
  for (int step = 0; step < 6000; ++step) {
    const int op = static_cast<int>(rng() % 100);
    // The board grows to a few thousand points, then mostly shrinks.
    const bool growing = step < 4000;
    if ((op < 30 && growing) || points.size() < 2) {
      Point* p = nullptr;
      NewPoint(p, board_, nullptr, RandomCoordinate(rng), RandomCoordinate(rng), 0);
      points.push_back(p);
    } else if (op < 60 && growing) {
      Point* a = points[rng() % points.size()];
      Point* b = op < 35 ? a : points[rng() % points.size()];
      if (!connections.empty() && op > 50) {  // a twin, or a reversed one
        const Connection* twin = connections[rng() % connections.size()];
        a = op > 55 ? twin->pointB : twin->pointA;
        b = op > 55 ? twin->pointA : twin->pointB;
      }
      Connection* c = nullptr;
      NewConnection(c, board_, a, b);
      connections.push_back(c);
    } else if (op < 80 && !connections.empty()) {
      const std::size_t k = rng() % connections.size();
      RemoveConnection(connections[k], board_);
      connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(k));
    } else if (op < 90) {
      MovePoint(board_, points[rng() % points.size()], RandomCoordinate(rng),
                RandomCoordinate(rng));
    } else {
      const std::size_t k = rng() % points.size();
      if (points[k]->refCount == 0) {
        DeletePoint(points[k], board_);
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(k));
      }
    }
    ASSERT_EQ(IndexFault(board_), nullptr) << "step " << step;
    if (step % 100 == 0) {
      const double x = RandomCoordinate(rng);
      const double y = RandomCoordinate(rng);
      const double r = std::uniform_real_distribution<double>(0, 200)(rng);
      ExpectQueriesComplete(board_, {x - r, y - r, x + r, y + r});
      ExpectQueriesComplete(board_, {-400, -400, 400, 400});
    }
  }
}

// The undo history puts records back in the middle of their lists and
// moves points back: steps of random edits, undone and redone at random.
TEST_F(SpatialIndexTest, UndoAndRedoKeepItRight) {
  std::mt19937 rng(1618);
  for (int i = 0; i < 40; ++i) {
    Point* p = nullptr;
    NewPoint(p, board_, nullptr, RandomCoordinate(rng), RandomCoordinate(rng), 0);
  }
  for (int step = 0; step < 1500; ++step) {
    const int op = static_cast<int>(rng() % 10);
    if (op < 2) {
      UndoStep(board_);
    } else if (op < 3) {
      RedoStep(board_);
    } else {
      BeginStep(board_);
      for (int k = static_cast<int>(rng() % 4); k >= 0; --k) {
        const std::size_t points = board_->pointCount;
        Point* a = Nth(board_->points, rng() % points);
        Point* b = Nth(board_->points, rng() % points);
        Connection* c = nullptr;
        switch (rng() % 5) {
          case 0:
            NewPoint(a, board_, nullptr, RandomCoordinate(rng), RandomCoordinate(rng), 0);
            break;
          case 1:
          case 2:
            NewConnection(
                c, board_, a,
                rng() % 4 == 0 && board_->connections != nullptr ? board_->connections->pointB : b);
            break;
          case 3:
            if (board_->connections != nullptr) {
              std::size_t n = 0;
              for (c = board_->connections; c != nullptr; c = c->next) ++n;
              RemoveConnection(Nth(board_->connections, rng() % n), board_);
            }
            break;
          default:
            MovePoint(board_, a, RandomCoordinate(rng), RandomCoordinate(rng));
            break;
        }
      }
      EndStep();
    }
    ASSERT_EQ(IndexFault(board_), nullptr) << "step " << step;
  }
}

// Undoing the deletion of many neighbours puts them back one by one into the
// gap between the same two connections, until the serials must be given
// again along the whole list.
TEST_F(SpatialIndexTest, ManyPutBackBetweenTheSameTwo) {
  Point* a = nullptr;
  Point* b = nullptr;
  NewPoint(a, board_, nullptr, 0, 0, 0);
  NewPoint(b, board_, nullptr, 50, 0, 0);
  Connection* c = nullptr;
  for (int i = 0; i < 40; ++i) NewConnection(c, board_, i % 2 == 0 ? a : b, i % 3 == 0 ? a : b);
  BeginStep(board_);
  for (int i = 0; i < 30; ++i) RemoveConnection(Nth(board_->connections, 5), board_);
  EndStep();
  ASSERT_EQ(IndexFault(board_), nullptr);
  ASSERT_TRUE(UndoStep(board_));
  EXPECT_EQ(IndexFault(board_), nullptr);
  ASSERT_TRUE(RedoStep(board_));
  EXPECT_EQ(IndexFault(board_), nullptr);
}

// Points with many connections each: their twins are found by the table of
// segments by their ends, made once both ends have more than a few dozen,
// and kept right by every addition and removal after it.
TEST_F(SpatialIndexTest, TwinsOfBusyPointsAreFoundByTheirEnds) {
  std::mt19937 rng(1618);
  std::vector<Point*> hubs;
  for (int i = 0; i < 60; ++i) {
    Point* p = nullptr;
    NewPoint(p, board_, nullptr, i * 10.0, i % 7, 0);
    hubs.push_back(p);
  }
  std::uniform_int_distribution<std::size_t> any(0, hubs.size() - 1);
  std::vector<Connection*> connections;
  for (int i = 0; i < 6000; ++i) {
    const int what = static_cast<int>(rng() % 10);
    if (what < 2 && !connections.empty()) {
      const std::size_t k = rng() % connections.size();
      RemoveConnection(connections[k], board_);
      connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      Connection* c = nullptr;
      NewConnection(c, board_, hubs[any(rng)], hubs[any(rng)]);
      connections.push_back(c);
    }
    if (i % 499 == 0) {
      ASSERT_EQ(IndexFault(board_), nullptr) << "after " << i;
    }
  }
  ASSERT_EQ(IndexFault(board_), nullptr);
  // The oldest of each pair of ends is the only one drawn.
  std::map<std::pair<const Point*, const Point*>, int> uncovered;
  for (Connection* c = board_->connections; c != nullptr; c = c->next) {
    uncovered[{c->pointA, c->pointB}] += c->covered == 0 ? 1 : 0;
  }
  for (const auto& [ends, count] : uncovered) EXPECT_EQ(count, 1);
  BeginStep(board_);
  while (board_->connections != nullptr) RemoveConnection(board_->connections, board_);
  EndStep();
  ASSERT_TRUE(UndoStep(board_));
  EXPECT_EQ(IndexFault(board_), nullptr);
}

// What goes round the model's operations is caught by the checks that the
// sanitizer build runs after every pass.
TEST_F(SpatialIndexTest, ChangesBehindItsBackAreReported) {
  Point* a = nullptr;
  Point* b = nullptr;
  NewPoint(a, board_, nullptr, 0, 0, 0);
  NewPoint(b, board_, nullptr, 100, 0, 0);
  Connection* c = nullptr;
  NewConnection(c, board_, a, b);
  ASSERT_EQ(IndexFault(board_), nullptr);
  a->x = 5000;
  EXPECT_NE(IndexFault(board_), nullptr);
  MovePoint(board_, a, 5000, 0);
  EXPECT_EQ(IndexFault(board_), nullptr);
  // A connection linked in by hand is unknown to the index.
  Connection* twin = nullptr;
  NewConnection(twin, board_, a, b);
  twin->covered = 0;
  EXPECT_NE(IndexFault(board_), nullptr);
}

}  // namespace
