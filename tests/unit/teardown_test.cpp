// The freeing log written at exit.
#include "model/teardown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "model/create.h"
#include "model/state.h"
#include "platform/heap.h"
#include "program_fixture.h"
#include "stdout_capture.h"

namespace {

// Builds small boards with the creation calls, frees them through DestroyAllBoards and compares
// the log caught on standard output, and in two tests the growth of HeapFree, with exact figures.
// The log gives an object's plain size first and then the heap bytes released, which are rounded
// up to a multiple of 8, so 106 becomes 112 and 99 becomes 104. The capture's Text() flushes the
// log and restores standard output before the comparison. FormatLogCoordinate is tested apart,
// with a table and then against a slower second implementation.
class TeardownTest : public ProgramTest {};

// The board that start-up makes: one group, one outline without vertices.
void MakeStartupBoard() {
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  // The local pointer only receives the new outline; the board holds it and frees it later.
  Outline* o = nullptr;
  NewOutline(o, currentBoard, currentGroup);
}

TEST(LogCoordinate, EightCharactersTwoDigitsHalvesAway) {
  // The eight characters are a blank or minus, digit, point, digit, E, exponent sign and two
  // exponent digits. 1.25 and 30.5 tell rounding away from zero from rounding to even (1.3 and
  // 3.1, not 1.2 and 3.0), 9.96 and 99.5 carry into the exponent, and -0.0 must lose its sign.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {150, " 1.5E+02"},  {-20, "-2.0E+01"},      {0, " 0.0E+00"},      {0.375, " 3.8E-01"},
      {9.96, " 1.0E+01"}, {30.5, " 3.1E+01"},     {-0.375, "-3.8E-01"}, {1, " 1.0E+00"},
      {99.5, " 1.0E+02"}, {0.001, " 1.0E-03"},    {-32768, "-3.3E+04"}, {1.25, " 1.3E+00"},
      {-0.0, " 0.0E+00"}, {12345678, " 1.2E+07"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatLogCoordinate(c.value), c.text) << c.value;
}

TEST_F(TeardownTest, UntouchedStartupBoard) {
  MakeStartupBoard();
  StdoutCapture out;
  const std::int32_t before = HeapFree();
  DestroyAllBoards();
  // The outline's 32, the group's 104 and the board's own 112 add up to the 248 of the last line.
  // The group's line counts 104 only, as the outline was freed on its own before it.
  EXPECT_EQ(out.Text(),
            "\u2593\u2593\u2593  Rusim cuprex: NONAME, velikost 106\n"
            "[ ]  Rusim obrys skupiny: Nova skupina, velikost 28\n"
            "      V rusenem obrysu neni zadna cara.\n"
            "     Obrys zrusen, uvolneno: 32\n"
            " {.}  Rusim skupinu: Nova skupina, velikost 99\n"
            ", uvolneno: 104\n"
            "Cuprex zrusen, uvolneno: 248\n");
  EXPECT_EQ(HeapFree() - before, 248);
  EXPECT_EQ(BoardList, nullptr);
}

TEST_F(TeardownTest, PointsConnectionsAndOutlineWithVertices) {
  NewBoard(currentBoard);
  Point* a = nullptr;
  Point* b = nullptr;
  NewPoint(a, currentBoard, nullptr, 150, -20, 0);
  NewPoint(b, currentBoard, nullptr, 0, 0, 0);
  Connection* c = nullptr;
  NewConnection(c, currentBoard, a, b);
  // A connection from a point to itself is allowed, and being the newer one it is logged first.
  NewConnection(c, currentBoard, a, a);
  Outline* o = nullptr;
  NewOutline(o, currentBoard, nullptr);
  OutlineVertex* v = nullptr;
  // Each vertex adds 24 bytes, so the outline frees 32 + 2 * 24 = 80, and the line about an
  // outline without lines is absent.
  NewOutlineVertex(v, o, 1, 2);
  NewOutlineVertex(v, o, 3, 4);
  StdoutCapture out;
  DestroyAllBoards();
  EXPECT_EQ(out.Text(),
            "\u2593\u2593\u2593  Rusim cuprex: NONAME, velikost 106\n"
            "---  Rusim spoj  ( 1.5E+02,-2.0E+01)-( 1.5E+02,-2.0E+01), vel.20, uvolneno: 24\n"
            "---  Rusim spoj  ( 1.5E+02,-2.0E+01)-( 0.0E+00, 0.0E+00), vel.20, uvolneno: 24\n"
            " \u25a0   Rusim bod:  X= 0.0E+00 Y= 0.0E+00, vel.41, uvolneno: 48\n"
            " \u25a0   Rusim bod:  X= 1.5E+02 Y=-2.0E+01, vel.41, uvolneno: 48\n"
            "[ ]  Rusim obrys skupiny: , velikost 28\n"
            "     Obrys zrusen, uvolneno: 80\n"
            "Cuprex zrusen, uvolneno: 336\n");
}

TEST_F(TeardownTest, NestedGroupsDepthFirstNewestFirst) {
  NewBoard(currentBoard);
  Group* top = nullptr;
  NewGroup(top, currentBoard, nullptr);
  top->name.Set("Top");
  Group* a = nullptr;
  NewGroup(a, currentBoard, top);
  a->name.Set("A");
  Group* b = nullptr;
  NewGroup(b, currentBoard, top);
  b->name.Set("B");
  Group* inner = nullptr;
  NewGroup(inner, currentBoard, a);
  inner->name.Set("A1");
  StdoutCapture out;
  DestroyAllBoards();
  // A group's heading comes before its children and its total after them, so the totals close from
  // the inside out: A is 104 + 104 for A1 = 208, Top is 104 + 104 for B + 208 = 416, and the board
  // adds 112 to make 528.
  EXPECT_EQ(out.Text(),
            "\u2593\u2593\u2593  Rusim cuprex: NONAME, velikost 106\n"
            " {.}  Rusim skupinu: Top, velikost 99\n"
            " {.}  Rusim skupinu: B, velikost 99\n"
            ", uvolneno: 104\n"
            " {.}  Rusim skupinu: A, velikost 99\n"
            " {.}  Rusim skupinu: A1, velikost 99\n"
            ", uvolneno: 104\n"
            ", uvolneno: 208\n"
            ", uvolneno: 416\n"
            "Cuprex zrusen, uvolneno: 528\n");
}

TEST_F(TeardownTest, BoardsNewestFirstAndEmptyBoardAlone) {
  MakeStartupBoard();
  Board* second = nullptr;
  NewBoard(second);
  second->name.Set("SECOND");
  StdoutCapture out;
  DestroyAllBoards();
  const std::string text = out.Text();
  // Position 0 proves that the newer board opens the log; with nothing in it, it frees only its
  // own 112 bytes.
  EXPECT_EQ(text.find("\u2593\u2593\u2593  Rusim cuprex: SECOND, velikost 106\n"
                      "Cuprex zrusen, uvolneno: 112\n"),
            0u);
  EXPECT_NE(text.find("Rusim cuprex: NONAME"), std::string::npos);
}

TEST_F(TeardownTest, EmptyBoardListWritesNothing) {
  StdoutCapture out;
  DestroyAllBoards();
  EXPECT_EQ(out.Text(), "");
}

TEST_F(TeardownTest, DeepGroupTreeFreesWithoutRecursion) {
  NewBoard(currentBoard);
  Group* parent = nullptr;
  // Each group becomes the parent of the next, giving one chain 200000 levels deep, where a call
  // per level could exhaust the stack.
  for (int i = 0; i < 200000; ++i) {
    Group* g = nullptr;
    NewGroup(g, currentBoard, parent);
    parent = g;
  }
  const std::int32_t before = HeapFree();
  StdoutCapture out;
  DestroyAllBoards();
  const std::string text = out.Text();
  EXPECT_EQ(HeapFree() - before, 200000 * 104 + 112);
  // This is the total of the outermost group, 200000 * 104, without the board's 112.
  EXPECT_NE(text.find(", uvolneno: 20800000\n"), std::string::npos);
}

}  // namespace

namespace {

// The same rounding done the slow way, on the exact decimal expansion.
std::string SlowLogCoordinate(double value) {
  const double m = std::fabs(value);
  // Minus zero also ends here, so it gets a blank in place of the sign.
  if (m == 0) return " 0.0E+00";
  char digits[128];
  // Gives one digit, the point and 60 decimals, so digits[2] and digits[3] are the second and
  // third significant digits.
  std::snprintf(digits, sizeof digits, "%.60e", m);
  int d1 = digits[0] - '0', d2 = digits[2] - '0';
  int e = std::atoi(std::strchr(digits, 'e') + 1);
  // Looking at the third digit alone rounds halves away from zero, since the sign was taken off
  // before. 9.96 shows the full carry: 9 becomes 10, the first digit becomes 10 too, and the
  // result is 1.0 with the exponent raised to 1.
  if (digits[3] >= '5' && ++d2 == 10) {
    d2 = 0;
    if (++d1 == 10) {
      d1 = 1;
      ++e;
    }
  }
  char out[32];
  std::snprintf(out, sizeof out, "%c%d.%dE%c%02d", value < 0 ? '-' : ' ', d1, d2, e < 0 ? '-' : '+',
                std::abs(e));
  return out;
}

TEST(LogCoordinate, AgreesWithTheExactDecimalExpansion) {
  std::mt19937_64 rng(7);
  std::vector<double> values;
  for (long long i = -20000; i <= 20000; ++i) values.push_back(static_cast<double>(i));
  // Eighths are exact in binary, so real ties such as 0.125 occur here; most hundredths are not
  // exact and fall just beside theirs.
  for (int i = -2000; i <= 2000; ++i) values.push_back(i / 8.0);
  for (int i = -2000; i <= 2000; ++i) values.push_back(i / 100.0);
  for (int p = -30; p <= 30; ++p) {
    // A step of 5 makes the third digit 0 or 5, so half of these values lie on or right next to a
    // rounding boundary, at many exponents.
    for (int n = 100; n < 1000; n += 5) values.push_back(n * std::pow(10.0, p));
  }
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) values.push_back(any(rng));
  for (double v : values) ASSERT_EQ(FormatLogCoordinate(v), SlowLogCoordinate(v)) << v;
}

}  // namespace
