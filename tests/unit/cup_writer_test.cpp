// Saving boards as CUP files: layout, coordinates, order, big and deep boards,
// and saves that fail.
#include "files/cup_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cup_test_support.h"
#include "files/cup_reader.h"
#include "model/create.h"
#include "model/state.h"
#include "model/teardown.h"

namespace {

using cuptest::CrLf;
using cuptest::DirectoryNames;
using cuptest::kExampleFile;

class CupWriterTest : public cuptest::InTempDir {
 protected:
  Board* MakeBoard(const char* fileName) {
    Board* b = nullptr;
    NewBoard(b);
    b->fileName.Set(fileName);
    return b;
  }
  Point* MakePoint(Board* b, Group* g, Float48 x, Float48 y) {
    Point* p = nullptr;
    NewPoint(p, b, g, x, y, 0);
    return p;
  }
  void Connect(Board* b, Point* p, Point* q) {
    Connection* c = nullptr;
    NewConnection(c, b, p, q);
  }
};

// The records of a board whatever the order of its lists: each point with
// its group, each connection by its ends, each outline with its group and
// vertices (vertex order kept), sorted.
std::multiset<std::string> Records(const Board* b) {
  std::multiset<std::string> records;
  auto at = [](const Point* p) { return cuptest::Coord(p->x) + "," + cuptest::Coord(p->y); };
  for (const Point* p = b->points; p != nullptr; p = p->next)
    records.insert("point " + at(p) + " in " + cuptest::GroupName(p->group));
  for (const Connection* c = b->connections; c != nullptr; c = c->next)
    records.insert("connection " + std::min(at(c->pointA), at(c->pointB)) + " " +
                   std::max(at(c->pointA), at(c->pointB)));
  for (const Outline* o = b->outlines; o != nullptr; o = o->next) {
    std::vector<std::string> vertices;
    for (const OutlineVertex* v = o->vertices; v != nullptr; v = v->next)
      vertices.push_back(cuptest::Coord(v->x) + "," + cuptest::Coord(v->y));
    std::sort(vertices.begin(), vertices.end());  // a load reverses them
    std::string text = "outline in " + cuptest::GroupName(o->group);
    for (const std::string& vertex : vertices) text += " " + vertex;
    records.insert(text);
  }
  return records;
}

// The example board of the format description, built so that its lists hold
// the records in the order given there.
Board* MakeExampleBoard() {
  Board* b = nullptr;
  NewBoard(b);
  b->fileName.Set("EXAMPLE.CUP");
  Group* top = nullptr;
  Group* child = nullptr;
  NewGroup(top, b, nullptr);
  NewGroup(child, b, top);
  Point *p1 = nullptr, *p2 = nullptr, *p3 = nullptr;
  NewPoint(p3, b, child, 7.125, 8, 0);
  NewPoint(p2, b, top, 30.5, -4.25, 0);
  NewPoint(p1, b, top, 10, 20, 0);
  Outline* o = nullptr;
  NewOutline(o, b, top);
  OutlineVertex* v = nullptr;
  NewOutlineVertex(v, o, 100, 50);
  NewOutlineVertex(v, o, 100, 0);
  NewOutlineVertex(v, o, 0, 0);
  Connection* c = nullptr;
  NewConnection(c, b, p2, p3);
  NewConnection(c, b, p1, p2);
  return b;
}

TEST_F(CupWriterTest, ExampleBoardIsWrittenByteForByteAndTwiceTheSame) {
  Board* b = MakeExampleBoard();
  ASSERT_TRUE(SaveBoard(b).ok);
  EXPECT_EQ(ReadFileBytes("EXAMPLE.CUP"), kExampleFile);
  ASSERT_TRUE(SaveBoard(b).ok);
  EXPECT_EQ(ReadFileBytes("EXAMPLE.CUP"), kExampleFile);
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"EXAMPLE.CUP"});
}

// Points and outlines of no group (a board read from a file without groups
// gets them, and the editor draws more there) are written directly in
// CUPREX, where the reader gives them no group again: the board comes back
// whole, with its connections. Before, only the connections were written, to
// points the file did not hold.
TEST_F(CupWriterTest, PointsAndOutlinesWithoutGroupAreWrittenAndReadBack) {
  Board* b = MakeBoard("LOOSE.CUP");
  b->name.Set("Deska");
  Group* g = nullptr;
  NewGroup(g, b, nullptr);
  g->name.Set("S");
  Point* q = MakePoint(b, nullptr, 5, 5);  // numbered 3
  Point* r = MakePoint(b, g, 7, 7);        // numbered 2
  Point* p = MakePoint(b, nullptr, 1, 1);  // numbered 1
  Outline* o = nullptr;
  NewOutline(o, b, nullptr);
  OutlineVertex* v = nullptr;
  NewOutlineVertex(v, o, 3, 3);
  Connect(b, p, q);
  Connect(b, q, r);
  ASSERT_TRUE(SaveBoard(b).ok);
  const std::string once = ReadFileBytes("LOOSE.CUP");
  EXPECT_EQ(once, CrLf({"<CUPREX>",
                        " <NAZEV>Deska</NAZEV>",
                        " <BODY>",
                        "  1:1.00000,1.00000;",
                        "  3:5.00000,5.00000;",
                        " </BODY>",
                        "  <OBRYS>",
                        "  3.00000,3.00000;",
                        "  </OBRYS>",
                        " <SKUPINA>",
                        "  <NAZEV>S</NAZEV>",
                        "  <BODY>",
                        "   2:7.00000,7.00000;",
                        "  </BODY>",
                        " </SKUPINA>",
                        " <SPOJE>",
                        "  3:2;",
                        "  1:3;",
                        " </SPOJE>",
                        "</CUPREX>"}));
  ASSERT_TRUE(LoadBoardFile("LOOSE.CUP").ok);
  EXPECT_EQ(Records(currentBoard), Records(b));
}

TEST_F(CupWriterTest, EmptyGroupAndOutlineKeepTheirTagLines) {
  Board* b = MakeBoard("EMPTY.CUP");
  Group* g = nullptr;
  NewGroup(g, b, nullptr);
  g->name.Set("Prazdna");
  Outline* o = nullptr;
  NewOutline(o, b, g);
  ASSERT_TRUE(SaveBoard(b).ok);
  EXPECT_EQ(ReadFileBytes("EMPTY.CUP"),
            CrLf({"<CUPREX>", " <NAZEV>NONAME</NAZEV>", " <SKUPINA>", "  <NAZEV>Prazdna</NAZEV>",
                  "  <BODY>", "  </BODY>", "   <OBRYS>", "   </OBRYS>", " </SKUPINA>", " <SPOJE>",
                  " </SPOJE>", "</CUPREX>"}));
}

// Sibling groups and the points of several groups keep list order, and every
// point lands in its own group's BODY however the point list interleaves them.
TEST_F(CupWriterTest, InterleavedPointsGoToTheirGroupsInListOrder) {
  Board* b = MakeBoard("MIX.CUP");
  Group *a = nullptr, *c = nullptr;
  NewGroup(a, b, nullptr);
  a->name.Set("A");
  NewGroup(c, b, nullptr);
  c->name.Set("C");
  MakePoint(b, a, 4, 0);
  MakePoint(b, c, 3, 0);
  MakePoint(b, a, 2, 0);
  MakePoint(b, c, 1, 0);
  ASSERT_TRUE(SaveBoard(b).ok);
  EXPECT_EQ(ReadFileBytes("MIX.CUP"),
            CrLf({"<CUPREX>", " <NAZEV>NONAME</NAZEV>", " <SKUPINA>", "  <NAZEV>C</NAZEV>",
                  "  <BODY>", "   1:1.00000,0.00000;", "   3:3.00000,0.00000;", "  </BODY>",
                  " </SKUPINA>", " <SKUPINA>", "  <NAZEV>A</NAZEV>", "  <BODY>",
                  "   2:2.00000,0.00000;", "   4:4.00000,0.00000;", "  </BODY>", " </SKUPINA>",
                  " <SPOJE>", " </SPOJE>", "</CUPREX>"}));
}

TEST_F(CupWriterTest, NullBoardWritesNothing) {
  EXPECT_TRUE(SaveBoard(nullptr).ok);
  EXPECT_TRUE(DirectoryNames().empty());
}

TEST(FormatCoordinate, Cases) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0.00000"},
      {-0.0, "0.00000"},
      {1.05, "1.05000"},
      {-0.5, "-0.50000"},
      {1.999996, "2.00000"},
      {12.5, "12.50000"},
      {10, "10.00000"},
      {-4.25, "-4.25000"},
      {7.125, "7.12500"},
      {-0.000001, "-0.00000"},
      {0.000004, "0.00000"},
      {0.000006, "0.00001"},
      {0.015625, "0.01563"},  // an exact half rounds away from zero
      {-0.015625, "-0.01563"},
      {123456.789, "123456.78900"},
      {2147483647.0, "2147483647.00000"},
      {2147483647.999996, "2147483648.00000"},
      {2147483648.0, "2147483648.00000"},
      {-2147483648.015625, "-2147483648.01563"},
      {4503599627370495.5, "4503599627370495.50000"},
      {9007199254740993.0, "9007199254740992.00000"},  // the double nearest
      {1e20, "100000000000000000000.00000"},
      {-18446744073709551616.0, "-18446744073709551616.00000"},
      {1e300,
       "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786"
       "3713750804478640437044438328838781769425232353604305756447921847867069828483872009265"
       "7580373783023379478809005936895323497079994508111903896764088007465274278014249457925"
       "8788820056842838115669472196386865459400540160.00000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatCoordinate(c.value), c.text) << c.value;
  std::string biggest = FormatCoordinate(DBL_MAX);
  EXPECT_EQ(biggest.size(), 309u + 6u);
  EXPECT_EQ(biggest.substr(0, 20), "17976931348623157081");
  EXPECT_EQ(biggest.substr(303), "858368.00000");
  EXPECT_EQ(FormatCoordinate(-DBL_MAX), "-" + biggest);
  EXPECT_EQ(FormatCoordinate(DBL_MIN), "0.00000");
}

// Every value below 2^31 follows the rounding rule: the text read back is
// the value rounded to five places.
TEST(FormatCoordinate, ReadsBackAsTheRoundedValue) {
  for (double v : {0.1, 0.123455, 99.9999951, 31415.92653, 1e9 + 0.25, -77.777777}) {
    std::string text = FormatCoordinate(v);
    EXPECT_NEAR(std::stod(text), std::round(v * 1e5) / 1e5, 1e-9 * std::fabs(v) + 1e-12) << text;
  }
}

// A tree 200,000 groups deep saves without recursion; the indentation stops
// growing at 255 spaces, and the file loads back into the same chain.
TEST_F(CupWriterTest, DeepGroupTreeSavesAndLoadsBack) {
  constexpr int kDepth = 200000;
  Board* b = MakeBoard("DEEP.CUP");
  Group* g = nullptr;
  for (int i = 0; i < kDepth; ++i) NewGroup(g, b, g);
  MakePoint(b, g, 1, 2);
  ASSERT_TRUE(SaveBoard(b).ok);

  std::ifstream in("DEEP.CUP", std::ios::binary);
  std::string line;
  std::size_t widest = 0;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    widest = std::max(widest, line.find_first_not_of(' '));
    ASSERT_EQ(line.back(), '\r');
  }
  EXPECT_EQ(lines, 5 * kDepth + 1 + 5);
  EXPECT_EQ(widest, 256u);  // 255 and the space before a point value

  FreeAllBoardsQuietly();
  ASSERT_TRUE(LoadBoardFile("DEEP.CUP").ok);
  int depth = 0;
  for (const Group* d = currentBoard->groups; d != nullptr; d = d->children) {
    ++depth;
    ASSERT_EQ(d->next, nullptr);
    g = const_cast<Group*>(d);
  }
  EXPECT_EQ(depth, kDepth);
  ASSERT_NE(currentBoard->points, nullptr);
  EXPECT_EQ(currentBoard->points->group, g);
}

// ---- failures ---------------------------------------------------------------

const std::string kOldContent = "old content\r\n";

TEST_F(CupWriterTest, SaveOntoADirectoryFailsWithItsReason) {
  ASSERT_EQ(mkdir("DIR.CUP", 0755), 0);
  Board* b = MakeExampleBoard();
  b->fileName.Set("DIR.CUP");
  FileOutcome outcome = SaveBoard(b);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, "Nelze ulozit soubor DIR.CUP: je to adresar");
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"DIR.CUP"});
  EXPECT_TRUE(std::filesystem::is_directory("DIR.CUP"));
}

TEST_F(CupWriterTest, SaveIntoARemovedDirectoryFails) {
  ASSERT_EQ(mkdir("gone", 0755), 0);
  ASSERT_EQ(chdir("gone"), 0);
  ASSERT_EQ(rmdir("../gone"), 0);
  Board* b = MakeExampleBoard();
  FileOutcome outcome = SaveBoard(b);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, "Nelze ulozit soubor EXAMPLE.CUP: soubor nebo adresar neexistuje");
  ASSERT_EQ(chdir(dir_.path().c_str()), 0);
}

// A board of some 160 kB, so that the file takes several buffered writes.
Board* MakeBigBoard() {
  Board* b = MakeExampleBoard();
  Point* previous = b->points;
  for (int i = 0; i < 5000; ++i) {
    Point* p = nullptr;
    NewPoint(p, b, b->groups, i * 1.5, -i * 0.25, 0);
    Connection* c = nullptr;
    NewConnection(c, b, previous, p);
    previous = p;
  }
  return b;
}

// Wherever the save fails, the old file stays, no temporary file remains,
// the board is as it was, and the message names the file and the reason.
TEST_F(CupWriterTest, InjectedFailuresLeaveOldFileAndBoardIntact) {
  struct Case {
    cuptest::Op op;
    int nth;
    int error;
    const char* reason;
  } cases[] = {
      {cuptest::Op::Open, 1, EACCES, "pristup odepren"},
      {cuptest::Op::Write, 1, ENOSPC, "na disku neni misto"},
      {cuptest::Op::Write, 3, EIO, "chyba vstupu/vystupu"},
      {cuptest::Op::Write, 6, EDQUOT, "prekrocena diskova kvota"},
      {cuptest::Op::Fsync, 1, EIO, "chyba vstupu/vystupu"},
      {cuptest::Op::Close, 1, EROFS, "disk je jen pro cteni"},
      {cuptest::Op::Rename, 1, EBUSY, "zarizeni nebo soubor je obsazen"},
      {cuptest::Op::Rename, 1, 4095, "chyba systemu 4095"},
  };
  Board* b = MakeBigBoard();
  for (Point* p = b->points; p != nullptr; p = p->next) p->number = 7;
  const std::string before = cuptest::Describe(b);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    WriteFileBytes("EXAMPLE.CUP", kOldContent);
    cuptest::InjectFailure(c.op, c.nth, c.error);
    FileOutcome outcome = SaveBoard(b);
    ResetFileOps();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, std::string("Nelze ulozit soubor EXAMPLE.CUP: ") + c.reason);
    EXPECT_EQ(ReadFileBytes("EXAMPLE.CUP"), kOldContent);
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"EXAMPLE.CUP"});
    EXPECT_EQ(cuptest::Describe(b), before);
  }
  cuptest::InjectFailure(cuptest::Op::Write, 1000000, EIO);
  ASSERT_TRUE(SaveBoard(b).ok);
  EXPECT_GE(cuptest::ActiveInjection().writes, 6);
}

}  // namespace
