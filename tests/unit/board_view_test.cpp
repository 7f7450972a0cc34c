// Drawing of the board: grid, markers, colours, layers.
#include "render/board_view.h"

#include <gtest/gtest.h>

#include <set>

#include "edit/state.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "program_fixture.h"
#include "render/state.h"
#include "view/commands.h"
#include "view/state.h"

namespace {

// Starts each test with a board and a group, both current, which the helpers below put their
// points and connections into.
class BoardViewTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    NewBoard(currentBoard);
    NewGroup(currentGroup, currentBoard, nullptr);
  }
  // Makes a point at the given pixel (zoom 100, origin 0).
  Point* PointAtPixel(int x, int y) {
    Point* p = nullptr;
    // Board position 0,0 lies at pixel (320,180) and one unit is one pixel here, so pixel (12,100)
    // becomes -308,-80.
    NewPoint(p, currentBoard, currentGroup, x - 320, y - 180, 0);
    return p;
  }
  Connection* Connect(Point* a, Point* b) {
    Connection* c = nullptr;
    NewConnection(c, currentBoard, a, b);
    return c;
  }
};

// Probes the single row 11, between the frame and the first horizontal grid line at 52, so a pixel
// of colour 8 there belongs to a vertical line.
std::set<int> GridColumns() {
  std::set<int> columns;
  for (int x = 11; x < 630; ++x) {
    if (GetPixel(x, 11) == 8) columns.insert(x);
  }
  return columns;
}

// The same with column 11, which lies left of the first vertical line at 64.
std::set<int> GridRows() {
  std::set<int> rows;
  for (int y = 11; y < 350; ++y) {
    if (GetPixel(11, y) == 8) rows.insert(y);
  }
  return rows;
}

TEST_F(BoardViewTest, GridLinesAtSize128And64) {
  gridOn = true;
  RedrawBoard();
  // Lines are counted out from the centre (320,180): 320 - 2 * 128 = 64 and 180 - 128 = 52, while
  // 180 + 2 * 128 = 436 falls below the frame.
  EXPECT_EQ(GridColumns(), (std::set<int>{64, 192, 320, 448, 576}));
  EXPECT_EQ(GridRows(), (std::set<int>{52, 180, 308}));
  gridSize = 64;
  RedrawBoard();
  EXPECT_EQ(GridColumns(), (std::set<int>{64, 128, 192, 256, 320, 384, 448, 512, 576}));
  EXPECT_EQ(GridRows(), (std::set<int>{52, 116, 180, 244, 308}));
}

TEST_F(BoardViewTest, GridOffDrawsNoGrid) {
  RedrawBoard();
  EXPECT_TRUE(GridColumns().empty());
}

TEST_F(BoardViewTest, EmptyBoardShowsBackgroundCrossAndFrame) {
  RedrawBoard();
  EXPECT_EQ(GetPixel(9, 9), 7);
  EXPECT_EQ(GetPixel(631, 351), 7);
  EXPECT_EQ(GetPixel(290, 180), 7);  // left arm starts 30 short of the centre
  EXPECT_EQ(GetPixel(310, 180), 7);
  EXPECT_EQ(GetPixel(311, 180), 0);  // the centre stays open
  EXPECT_EQ(GetPixel(320, 180), 0);
  EXPECT_EQ(GetPixel(320, 150), 7);
  EXPECT_EQ(GetPixel(320, 210), 7);
  EXPECT_EQ(GetPixel(100, 100), 0);
  EXPECT_EQ(GetPixel(320, 352), 0);  // nothing below the frame
}

TEST_F(BoardViewTest, MarkersWholeOrNotAtAllAndLabelsWhenTheyFit) {
  pointMarkerMode = 2;
  PointAtPixel(12, 100);
  PointAtPixel(620, 100);
  PointAtPixel(615, 335);
  RedrawBoard();
  // (12,100): the square would reach column 7.
  EXPECT_EQ(GetPixel(17, 100), 0);
  // (620,100): square, no label.
  EXPECT_EQ(GetPixel(615, 95), 2);
  // The square reaches 5 pixels to each side, so (615,95) and (625,105) are opposite corners of
  // the one around (620,100).
  EXPECT_EQ(GetPixel(625, 105), 2);
  // Columns 626 to 630 are what is left between the square and the frame at 631, too narrow for a
  // label.
  int labelPixels = 0;
  for (int y = 105; y < 113; ++y)
    for (int x = 626; x < 631; ++x) labelPixels += GetPixel(x, y) == 2;
  EXPECT_EQ(labelPixels, 0);
  // (615,335): square and label "0" below right of it.
  EXPECT_EQ(GetPixel(610, 330), 2);
  labelPixels = 0;
  for (int y = 340; y < 348; ++y)
    for (int x = 620; x < 628; ++x) labelPixels += GetPixel(x, y) == 2;
  EXPECT_GT(labelPixels, 0);
}

TEST_F(BoardViewTest, MarkerModes) {
  Point* a = PointAtPixel(100, 100);
  Point* b = PointAtPixel(200, 100);
  hoverPoint = a;
  pointMarkerMode = 0;
  RedrawBoard();
  EXPECT_EQ(GetPixel(95, 95), 0);
  // Mode 1 marks just the hover point, mode 2 the others as well; the hover point has colour 10 in
  // both.
  pointMarkerMode = 1;
  RedrawBoard();
  EXPECT_EQ(GetPixel(95, 95), 10);
  EXPECT_EQ(GetPixel(195, 95), 0);
  pointMarkerMode = 2;
  RedrawBoard();
  EXPECT_EQ(GetPixel(95, 95), 10);
  EXPECT_EQ(GetPixel(195, 95), 2);
  // A point that E found dangling, still with one connection, stands out.
  Point* c = PointAtPixel(300, 300);
  Connect(b, c);
  b->danglingMark = 4;
  RedrawBoard();
  EXPECT_EQ(GetPixel(195, 95), 13);
}

TEST_F(BoardViewTest, ConnectionColoursInOrderOfPrecedence) {
  Point* p[8];
  // Pairs of points 70 columns apart; the lines between them run upright from 50 to 300, so a
  // probe in row 200 meets each line at its own column: 50, 120, 190, 260, 330.
  for (int i = 0; i < 8; ++i) p[i] = PointAtPixel(50 + 70 * i, 50);
  Point* q[8];
  for (int i = 0; i < 8; ++i) q[i] = PointAtPixel(50 + 70 * i, 300);
  Connection* plain = Connect(p[0], q[0]);
  Connection* marked = Connect(p[1], q[1]);
  Connection* hoverMarked = Connect(p[2], q[2]);
  Connection* hover = Connect(p[3], q[3]);
  // Has to be made last: the newest connection has a colour of its own, and another Connect after
  // it would take that over.
  Connection* newest = Connect(p[4], q[4]);
  marked->netMark = 1;
  hoverMarked->netMark = 1;
  newest->netMark = 1;
  (void)plain;
  hoverConnection = hoverMarked;
  // The board is not redrawn between the calls, so the second and third paint over the first
  // picture; a line that loses the hover must be painted again to lose its colour.
  DrawConnections(currentBoard);
  EXPECT_EQ(GetPixel(50, 200), 7);
  EXPECT_EQ(GetPixel(120, 200), 6);
  EXPECT_EQ(GetPixel(190, 200), 14);
  EXPECT_EQ(GetPixel(330, 200), 12);  // newest wins over its mark
  hoverConnection = hover;
  DrawConnections(currentBoard);
  EXPECT_EQ(GetPixel(260, 200), 15);
  EXPECT_EQ(GetPixel(190, 200), 6);  // back to its own colour by recolouring
  hoverConnection = newest;
  DrawConnections(currentBoard);
  EXPECT_EQ(GetPixel(330, 200), 14);
}

TEST_F(BoardViewTest, OutlinesDashedAndHighlightedForTheCurrentGroup) {
  Group* other = nullptr;
  NewGroup(other, currentBoard, nullptr);
  Outline* mine = nullptr;
  NewOutline(mine, currentBoard, currentGroup);
  OutlineVertex* v = nullptr;
  // Pixel (20,30) on the screen; the next vertex is at -150 too, so the segment is horizontal and
  // row 30 holds it whole.
  NewOutlineVertex(v, mine, -300, -150);
  NewOutlineVertex(v, mine, 0, -150);
  Outline* theirs = nullptr;
  NewOutline(theirs, currentBoard, other);
  NewOutlineVertex(v, theirs, -300, 100);
  NewOutlineVertex(v, theirs, 0, 100);
  Outline* single = nullptr;
  NewOutline(single, currentBoard, other);
  NewOutlineVertex(v, single, 200, 100);
  RedrawBoard();
  // Dashed: some pixels of the segment are lit, some are not.
  int lit = 0;
  int dark = 0;
  for (int x = 20; x <= 320; ++x) {
    const int c = GetPixel(x, 30);
    if (c == 11) ++lit;
    if (c == 0) ++dark;
  }
  // Loose bounds on both counts, out of 301 pixels scanned, show dashes without fixing their
  // length.
  EXPECT_GT(lit, 100);
  EXPECT_GT(dark, 50);
  EXPECT_EQ(GetPixel(20, 280), 1);
  EXPECT_EQ(GetPixel(520, 280), 1);  // one vertex: one pixel
  EXPECT_EQ(GetPixel(521, 280), 0);
}

TEST_F(BoardViewTest, SelfConnectionIsOnePixel) {
  Point* a = PointAtPixel(400, 250);
  Connect(a, a);
  DrawConnections(currentBoard);
  // Colour 12 because the only connection is also the newest.
  EXPECT_EQ(GetPixel(400, 250), 12);
  EXPECT_EQ(GetPixel(401, 250), 0);
}

}  // namespace
