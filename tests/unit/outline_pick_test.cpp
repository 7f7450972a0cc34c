// Which outline D deletes: the rules that pick a connection, applied to every
// edge of each closed polyline, the closing edge included.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "edit/hit_test.h"
#include "model/create.h"
#include "model/state.h"
#include "program_fixture.h"
#include "view/commands.h"
#include "view/state.h"

namespace {

class OutlinePickTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    NewBoard(currentBoard);
    NewGroup(currentGroup, currentBoard, nullptr);
  }
  // Vertices given in drawing order; each goes to the head of the list.
  Outline* MakeOutline(const std::vector<std::pair<double, double>>& vertices) {
    Outline* o = nullptr;
    NewOutline(o, currentBoard, currentGroup);
    for (const auto& [x, y] : vertices) {
      OutlineVertex* v = nullptr;
      NewOutlineVertex(v, o, x, y);
    }
    return o;
  }
};

// At the start view the pixel (320 + x, 180 + y) is the world point (x, y).
TEST_F(OutlinePickTest, EveryEdgeAndTheClosingOne) {
  Outline* o = MakeOutline({{0, 0}, {100, 0}, {100, 60}});
  EXPECT_EQ(NearestOutline(currentBoard, 370, 180), o);  // (50, 0) on the first edge
  EXPECT_EQ(NearestOutline(currentBoard, 420, 210), o);  // (100, 30) on the second
  EXPECT_EQ(NearestOutline(currentBoard, 370, 210), o);  // (50, 30) on the closing edge
  EXPECT_EQ(NearestOutline(currentBoard, 395, 200), nullptr)
      << "(75, 20): 20 or more from each edge";
  EXPECT_EQ(NearestOutline(currentBoard, 395, 199), o) << "(75, 19)";
  EXPECT_EQ(NearestOutline(nullptr, 370, 180), nullptr);
}

TEST_F(OutlinePickTest, EdgesOfNoLengthAreNeverPicked) {
  MakeOutline({{0, 0}});
  MakeOutline({{5, 5}, {5, 5}});
  EXPECT_EQ(NearestOutline(currentBoard, 320, 180), nullptr);
  EXPECT_EQ(NearestOutline(currentBoard, 325, 185), nullptr);
}

TEST_F(OutlinePickTest, TiesGoToTheNewestOutline) {
  Outline* older = MakeOutline({{0, 0}, {100, 0}});
  Outline* newer = MakeOutline({{0, 10}, {100, 10}});
  EXPECT_EQ(NearestOutline(currentBoard, 370, 185), newer) << "5 from both";
  EXPECT_EQ(NearestOutline(currentBoard, 370, 184), older) << "strictly nearer";
}

// Random outlines, and the same edges as connections listed in the order the
// outlines' edges are walked: at every mouse position and zoom, the outline
// picked is the one whose edge the connection search picks.
TEST_F(OutlinePickTest, PicksAsTheConnectionsOfItsEdgesWould) {
  std::mt19937 random(18);
  std::uniform_int_distribution<int> coordinate(-150, 150);
  std::uniform_int_distribution<int> count(1, 5);
  std::vector<Outline*> outlines;
  for (int i = 0; i < 12; ++i) {
    std::vector<std::pair<double, double>> vertices;
    for (int n = count(random); n > 0; --n) {
      // Some vertices repeat the one before: edges of no length.
      if (!vertices.empty() && random() % 4 == 0) {
        vertices.push_back(vertices.back());
      } else {
        vertices.emplace_back(coordinate(random), coordinate(random) * 0.5);
      }
    }
    outlines.push_back(MakeOutline(vertices));
  }
  // The edges in the order the search walks them; made last to first, since
  // each new connection goes to the head of its list.
  std::vector<std::pair<const OutlineVertex*, const OutlineVertex*>> edges;
  std::vector<Outline*> owners;
  for (Outline* o = currentBoard->outlines; o != nullptr; o = o->next) {
    for (const OutlineVertex* v = o->vertices; v != nullptr; v = v->next) {
      edges.emplace_back(v, v->next != nullptr ? v->next : o->vertices);
      owners.push_back(o);
    }
  }
  std::map<const Connection*, Outline*> ownerOf;
  for (std::size_t i = edges.size(); i-- > 0;) {
    Point* a = nullptr;
    Point* b = nullptr;
    NewPoint(a, currentBoard, nullptr, edges[i].first->x, edges[i].first->y, 0);
    NewPoint(b, currentBoard, nullptr, edges[i].second->x, edges[i].second->y, 0);
    Connection* c = nullptr;
    NewConnection(c, currentBoard, a, b);
    ownerOf[c] = owners[i];
  }
  int picked = 0;
  for (int zoomSteps : {0, 4, -5}) {
    ResetView();
    for (int s = 0; s < zoomSteps; ++s) ZoomIn();
    for (int s = 0; s > zoomSteps; --s) ZoomOut();
    for (int row = 10; row <= 350; row += 3) {
      for (int column = 100; column <= 540; column += 3) {
        const Connection* c = NearestConnection(currentBoard, column, row);
        const Outline* expected = c != nullptr ? ownerOf[c] : nullptr;
        ASSERT_EQ(NearestOutline(currentBoard, column, row), expected)
            << "at " << column << "," << row << ", zoom " << zoom;
        picked += expected != nullptr ? 1 : 0;
      }
    }
  }
  EXPECT_GT(picked, 1000) << "the positions reach the edges";
}

}  // namespace
