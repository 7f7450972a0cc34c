// Loading CUP files: the reading rules, odd and hostile content, big boards,
// and loads that fail.
#include "files/cup_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cup_test_support.h"
#include "files/cup_reader_detail.h"
#include "files/cup_writer.h"
#include "model/create.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/heap.h"
#include "platform/text_file.h"

namespace {

using cuptest::CrLf;
using cuptest::Describe;
using cuptest::kExampleFile;

// The tests write and load files by bare names, relative to the directory that the base class
// provides.
class CupReaderTest : public cuptest::InTempDir {
 protected:
  // Parses bytes straight from memory; name only becomes the board's file name and a part of
  // messages, and no such file needs to exist.
  FileOutcome Load(const std::string& bytes, const char* name = "TEST.CUP") {
    return LoadBoardFromBytes(bytes.data(), bytes.size(), name);
  }
};

// What Describe gives for kExampleFile. New records go to the head of their lists, so the last
// point of the file comes first. The number after group is its depth, the one in brackets after a
// connection's end is that point's x, and refs counts connection ends: point 2 is in both
// connections and has 2.
const char* kExampleBoard =
    "board NONAME file EXAMPLE.CUP points 3\n"
    "group 1 Nova skupina\n"
    "group 2 Nova skupina\n"
    "point 3 7.125 8 in Nova skupina refs 1\n"
    "point 2 30.5 -4.25 in Nova skupina refs 2\n"
    "point 1 10 20 in Nova skupina refs 1\n"
    "connection 2(30.5) 3(7.125)\n"
    "connection 1(10) 2(30.5)\n"
    "outline in Nova skupina 100,50 100,0 0,0\n";

TEST_F(CupReaderTest, ExampleFileLoadsFromDiskAndBecomesCurrent) {
  WriteFileBytes("EXAMPLE.CUP", kExampleFile);
  FileOutcome outcome = LoadBoardFile("EXAMPLE.CUP");
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.message, "");
  ASSERT_NE(currentBoard, nullptr);
  EXPECT_EQ(currentBoard, BoardList);
  EXPECT_EQ(Describe(currentBoard), kExampleBoard);
  // The current group is the head of the board's group list; the last point read lies in its child
  // group, the outline in the group itself.
  EXPECT_EQ(currentGroup, currentBoard->groups);
  EXPECT_EQ(currentBoard->points->group, currentGroup->children);
  EXPECT_EQ(currentBoard->outlines->group, currentGroup);
}

TEST_F(CupReaderTest, LineEndsAndIndentationMeanNothing) {
  std::string lfOnly;
  for (char c : kExampleFile)
    if (c != '\r') lfOnly += c;
  std::string oneLine;
  for (char c : kExampleFile)
    if (c != '\r' && c != '\n') oneLine += c;
  // The first copy has bare line feeds, the second no line ends at all; both must give the same
  // board as the original text.
  for (const std::string& text : {lfOnly, oneLine}) {
    ASSERT_TRUE(Load(text, "EXAMPLE.CUP").ok);
    EXPECT_EQ(Describe(currentBoard), kExampleBoard);
  }
}

// What a save wrote loads back as the same records, each list reversed
// (the points of each group among themselves).
TEST_F(CupReaderTest, SavedBoardLoadsBackWithListsReversed) {
  WriteFileBytes("EXAMPLE.CUP", kExampleFile);
  ASSERT_TRUE(LoadBoardFile("EXAMPLE.CUP").ok);
  // Renaming the board makes the save go to ONCE.CUP, so EXAMPLE.CUP stays as it was.
  currentBoard->fileName.Set("ONCE.CUP");
  ASSERT_TRUE(SaveBoard(currentBoard).ok);
  ASSERT_TRUE(LoadBoardFile("ONCE.CUP").ok);
  // A save numbers the points by their place in the list: 7.125, 30.5 and 10 were 3, 2, 1 and
  // become 1, 2, 3. The file holds the outer group's points before the child's, so 7.125 is read
  // last and heads the list again, while 30.5 and 10 swap places.
  EXPECT_EQ(Describe(currentBoard),
            "board NONAME file ONCE.CUP points 3\n"
            "group 1 Nova skupina\n"
            "group 2 Nova skupina\n"
            "point 1 7.125 8 in Nova skupina refs 1\n"
            "point 3 10 20 in Nova skupina refs 1\n"
            "point 2 30.5 -4.25 in Nova skupina refs 2\n"
            "connection 3(10) 2(30.5)\n"
            "connection 2(30.5) 1(7.125)\n"
            "outline in Nova skupina 0,0 100,0 100,50\n");
  EXPECT_EQ(currentBoard->points->group, currentGroup->children);
}

// One file text and the whole board it must give, so a rule that spoils some other record shows as
// well.
struct ReadCase {
  const char* what;
  std::string file;
  // Null where the comparison is made after the loop in ReadingRules.
  const char* board;  // Describe of currentBoard
};

// Boards are small: one line per record, see Describe.
const ReadCase kReadCases[] = {
    {"underscore dropped, = starts a new value",
     "<CUPREX><NAZEV>my_board</NAZEV><SKUPINA><NAZEV>A=B</NAZEV></SKUPINA></CUPREX>\r\n",
     "board myboard file TEST.CUP points 0\ngroup 1 B\n"},
    {"leading spaces and control characters skipped, inner ones kept",
     "<CUPREX><NAZEV> \t  Deska\t1 [x]@</NAZEV></CUPREX>\n",
     "board Deska1 x file TEST.CUP points 0\n"},
    {"names cut at 64", "<CUPREX><NAZEV>" + std::string(70, 'n') + "</NAZEV></CUPREX>\n",
     nullptr},  // checked below
    {"empty name values keep the defaults",
     "<CUPREX><NAZEV></NAZEV><SKUPINA><NAZEV>   </NAZEV></SKUPINA></CUPREX>\n",
     "board NONAME file TEST.CUP points 0\ngroup 1 Nova skupina\n"},
    {"exponent notation separates fields",
     "<CUPREX><SKUPINA><BODY>5:1.0E+02,2.0E+02;</BODY><OBRYS>1.0E+02,2.0E+02;</OBRYS>"
     "</SKUPINA></CUPREX>\n",
     "board NONAME file TEST.CUP points 1\ngroup 1 Nova skupina\n"
     "point 5 1 2 in Nova skupina refs 0\noutline in Nova skupina 1,2\n"},
    {"coordinate forms and non-numbers",
     "<CUPREX><BODY>1:100.0,-3;2:.5,5.;3:1-2,--1;4:-.,7;5:1..2,-0;</BODY></CUPREX>\n",
     "board NONAME file TEST.CUP points 5\n"
     "point 5 0 -0 in - refs 0\npoint 4 0 7 in - refs 0\npoint 3 0 0 in - refs 0\n"
     "point 2 0.5 5 in - refs 0\npoint 1 100 -3 in - refs 0\n"},
    {"missing fields are 0", "<CUPREX><BODY> 7; :4; x:; 9:1;</BODY><OBRYS>;3;</OBRYS></CUPREX>\n",
     "board NONAME file TEST.CUP points 4\n"
     "point 9 1 0 in - refs 0\npoint 0 0 0 in - refs 0\npoint 4 0 0 in - refs 0\n"
     "point 7 0 0 in - refs 0\noutline in - 3,0\n"},
    {"a BODY outside groups makes points of no group",
     "<CUPREX><NAZEV>Volne</NAZEV><BODY>1:1,1;2:2,2;</BODY><SPOJE>2:1;</SPOJE></CUPREX>\n",
     "board Volne file TEST.CUP points 2\npoint 2 2 2 in - refs 1\npoint 1 1 1 in - refs 1\n"
     "connection 2(2) 1(1)\n"},
    {"same numbers: a connection takes the point first in the file",
     "<CUPREX><BODY>1:10,0;1:20,0;2:30,0;</BODY><SPOJE>1:2;2:1;</SPOJE></CUPREX>\n",
     "board NONAME file TEST.CUP points 3\npoint 2 30 0 in - refs 2\n"
     "point 1 20 0 in - refs 0\npoint 1 10 0 in - refs 2\n"
     "connection 2(30) 1(10)\nconnection 1(10) 2(30)\n"},
    {"a connection before its points is dropped",
     "<CUPREX><SPOJE>1:2;</SPOJE><BODY>1:0,0;2:1,1;</BODY><SPOJE>1:2;3:1;</SPOJE></CUPREX>\n",
     "board NONAME file TEST.CUP points 2\npoint 2 1 1 in - refs 1\n"
     "point 1 0 0 in - refs 1\nconnection 1(0) 2(1)\n"},
    {"a file ending in its end tag loads completely",
     "<CUPREX><NAZEV>Konec</NAZEV><BODY>1:1,2;</BODY></CUPREX>",
     "board Konec file TEST.CUP points 1\npoint 1 1 2 in - refs 0\n"},
    {"a value whose ; is the last byte is the end of the file", "<CUPREX><BODY>1:1,2;2:3,4;",
     "board NONAME file TEST.CUP points 1\npoint 1 1 2 in - refs 0\n"},
    {"byte 26 ends the file",
     "<CUPREX><BODY>1:1,2;\r\n\x1a"
     "2:3,4;</BODY></CUPREX>\n",
     "board NONAME file TEST.CUP points 1\npoint 1 1 2 in - refs 0\n"},
    {"numbers past 16 and 32 bits: points skipped, connections dropped",
     "<CUPREX><BODY>65535:1,1;65536:2,2;4294967297:3,3;000000000000000000012:4,4;</BODY>"
     "<SPOJE>65535:12;65535:65536;4294967307:12;</SPOJE></CUPREX>\n",
     "board NONAME file TEST.CUP points 2\npoint 12 4 4 in - refs 1\n"
     "point 65535 1 1 in - refs 1\nconnection 65535(1) 12(4)\n"},
    {"coordinates past 32 bits",
     "<CUPREX><BODY>1:12345678901234567890.5,-4294967296.25;</BODY></CUPREX>\n",
     "board NONAME file TEST.CUP points 1\n"
     "point 1 1.2345678901234567e+19 -4294967296.25 in - refs 0\n"},
    {"unknown elements are read through, their own values ignored",
     "<CUPREX><XYZ>1:2,3;<BODY>4:5,6;</BODY></XYZ><NAZEV>N</NAZEV></CUPREX>\n",
     "board N file TEST.CUP points 1\npoint 4 5 6 in - refs 0\n"},
    {"a stray end tag opens an element that runs to the end",
     "<CUPREX></BODY>1:1,1;<BODY>2:2,2;</BODY></CUPREX><NAZEV>Dal</NAZEV>\n",
     "board Dal file TEST.CUP points 1\npoint 2 2 2 in - refs 0\n"},
    {"a name applies to the board or group whose start tag came last",
     "<CUPREX><SKUPINA><SKUPINA></SKUPINA><NAZEV>Vnitrni</NAZEV></SKUPINA><NAZEV>Posledni</NAZEV>"
     "</CUPREX>\n",
     "board NONAME file TEST.CUP points 0\ngroup 1 Nova skupina\ngroup 2 Posledni\n"},
    {"a group's points after a child group stay in that group",
     "<CUPREX><SKUPINA><NAZEV>a</NAZEV><SKUPINA><NAZEV>b</NAZEV></SKUPINA><BODY>1:1,1;</BODY>"
     "</SKUPINA><SKUPINA><NAZEV>c</NAZEV></SKUPINA></CUPREX>\n",
     "board NONAME file TEST.CUP points 1\ngroup 1 c\ngroup 1 a\ngroup 2 b\n"
     "point 1 1 1 in a refs 0\n"},
    {"values before CUPREX and after a top-level </> change nothing",
     "<NAZEV>Pred</NAZEV><BODY>1:1,1;</BODY><CUPREX></CUPREX></><CUPREX><NAZEV>Po</NAZEV>\n",
     "board NONAME file TEST.CUP points 0\n"},
    {"the board's file name is the first 12 characters", "<CUPREX>\n", nullptr},
};

TEST_F(CupReaderTest, ReadingRules) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.what);
    // Without this the boards of earlier rows would stay in the list.
    FreeAllBoardsQuietly();
    ASSERT_TRUE(Load(c.file).ok);
    if (c.board != nullptr) {
      EXPECT_EQ(Describe(currentBoard), c.board);
    }
  }
  // Picks the row about cutting names by its position, so a row put in before it must change this
  // index.
  ASSERT_TRUE(Load(kReadCases[2].file).ok);
  EXPECT_EQ(currentBoard->name.Str(), std::string(64, 'n'));
  // A board keeps the whole name it was loaded from, so it saves back there.
  ASSERT_TRUE(Load("<CUPREX>\n", "ABCDEFGHIJKLMNOP.CUP").ok);
  EXPECT_EQ(currentBoard->fileName.Str(), "ABCDEFGHIJKLMNOP.CUP");
  // 251 + 4 makes 255 characters, the longest name a file can have on the usual Linux file
  // systems.
  const std::string longest = std::string(251, 'n') + ".cup";
  ASSERT_TRUE(Load("<CUPREX>\n", longest.c_str()).ok);
  EXPECT_EQ(currentBoard->fileName.Str(), longest);
}

TEST_F(CupReaderTest, TwoBoardsEachKeepTheirOwnPointNumbers) {
  // A board that was there before the load, to show that new ones are put in front and the old one
  // stays.
  Board* before = nullptr;
  NewBoard(before);
  ASSERT_TRUE(Load("<CUPREX><NAZEV>Prvni</NAZEV><BODY>1:1,1;2:2,2;</BODY></CUPREX>"
                   "<CUPREX><NAZEV>Druha</NAZEV><BODY>1:5,5;</BODY><SPOJE>1:2;1:1;</SPOJE>"
                   "</CUPREX>\n")
                  .ok);
  EXPECT_EQ(cuptest::CountBoards(), 3);
  // The second board has no point 2, so connection 1:2 is dropped although the first board has
  // one. Connection 1:1 joins a point to itself and counts twice in refs.
  EXPECT_EQ(Describe(currentBoard),
            "board Druha file TEST.CUP points 1\npoint 1 5 5 in - refs 2\n"
            "connection 1(5) 1(5)\n");
  EXPECT_EQ(currentBoard->next->name.Str(), "Prvni");
  EXPECT_EQ(currentBoard->next->next, before);
  EXPECT_EQ(currentGroup, nullptr);
}

TEST_F(CupReaderTest, FileWithoutBoardAddsNothingAndClearsCurrent) {
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  // An empty file, a file ended by byte 26 before its first tag, and points outside a board. Each
  // load succeeds, leaves the old board in the list and yet sets currentBoard and currentGroup to
  // null.
  for (const char* text : {"", "\x1a<CUPREX>", "1:2;<BODY>3:4,5;</BODY>"}) {
    ASSERT_TRUE(Load(text).ok);
    EXPECT_EQ(cuptest::CountBoards(), 1);
    EXPECT_EQ(currentBoard, nullptr);
    EXPECT_EQ(currentGroup, nullptr);
  }
}

// ---- hostile content ---------------------------------------------------------

// pointCount and refCount agree with the lists, every end is a point of the
// board.
void ExpectConsistent(const Board* b) {
  // Each point gets its entry before the connections are walked, so a missing key means an end
  // that is not a point of this board.
  std::map<const Point*, std::uint32_t> refs;
  std::uint32_t points = 0;
  for (const Point* p = b->points; p != nullptr; p = p->next, ++points) refs[p] = 0;
  EXPECT_EQ(points, b->pointCount);
  for (const Connection* c = b->connections; c != nullptr; c = c->next) {
    // count does not insert, as refs[...] would; the assertion leaves the function before a
    // foreign point is counted.
    ASSERT_TRUE(refs.count(c->pointA) && refs.count(c->pointB));
    ++refs[c->pointA];
    ++refs[c->pointB];
  }
  for (const auto& [p, n] : refs) EXPECT_EQ(p->refCount, n);
}

TEST_F(CupReaderTest, DeeplyNestedElementsLoad) {
  std::string file;
  // CUPREX stands inside 300000 open elements. A reader that called itself for each level would
  // need as many call frames, so this depth tries the call stack as well as the reading rules.
  for (int i = 0; i < 300000; ++i) file += "<A>";
  file += "<CUPREX><NAZEV>Hluboko</NAZEV><BODY>1:1,1;</BODY>";
  for (int i = 0; i < 300000; ++i) file += "</A>";
  ASSERT_TRUE(Load(file).ok);
  EXPECT_EQ(Describe(currentBoard),
            "board Hluboko file TEST.CUP points 1\npoint 1 1 1 in - refs 0\n");
}

TEST_F(CupReaderTest, DeepGroupTreeLoads) {
  constexpr int kDepth = 200000;
  std::string file = "<CUPREX>";
  for (int i = 0; i < kDepth; ++i) file += "<SKUPINA>";
  file += "<BODY>1:1,1;</BODY>";
  for (int i = 0; i < kDepth; ++i) file += "</SKUPINA>";
  // Read last, so this group heads the list and is current; the deep chain is then
  // currentGroup->next.
  file += "<SKUPINA><NAZEV>Soused</NAZEV></SKUPINA></CUPREX>\n";
  ASSERT_TRUE(Load(file).ok);
  ASSERT_EQ(currentGroup->name.Str(), "Soused");
  const Group* deepest = nullptr;
  int depth = 0;
  // Goes down by children in a loop instead of by recursion; deepest trails one step behind and is
  // thus the expected parent, null for the top group.
  for (const Group* g = currentGroup->next; g != nullptr; g = g->children, ++depth) {
    EXPECT_EQ(g->parent, deepest);
    deepest = g;
  }
  EXPECT_EQ(depth, kDepth);
  EXPECT_EQ(currentBoard->points->group, deepest);
}

TEST_F(CupReaderTest, HugeTokensKeepTheirFirstCharacters) {
  // 1 << 20 is 1048576 characters, far past the 64 kept of a name and the 255 kept of a value.
  std::string longName(1 << 20, 'x');
  ASSERT_TRUE(Load("<CUPREX><NAZEV>" + longName + "</NAZEV><" + longName + ">" +
                   "<BODY>1:" + std::string(1 << 20, '7') + ",2;</BODY></CUPREX>\n")
                  .ok);
  EXPECT_EQ(currentBoard->name.Str(), std::string(64, 'x'));
  // The BODY inside the unknown element counts; its value keeps 255
  // characters, so y is cut off.
  ASSERT_EQ(currentBoard->pointCount, 1);
  EXPECT_EQ(currentBoard->points->number, 1);
  // The value keeps 1: and 253 sevens, together 255 characters, and 253 sevens are 7/9 of 10^253
  // to within rounding.
  EXPECT_DOUBLE_EQ(currentBoard->points->x, 7.0 / 9.0 * 1e253);
  EXPECT_EQ(currentBoard->points->y, 0);
  // A 255-digit coordinate is finite and saves as its exact decimal.
  ASSERT_TRUE(Load("<CUPREX><SKUPINA><BODY>1:" + std::string(300, '9') +
                   ",2;</BODY></SKUPINA>"
                   "</CUPREX>\n")
                  .ok);
  ASSERT_NE(currentBoard->points, nullptr);
  // Here 253 nines remain, which differ from 1e253 by far less than a double can show.
  EXPECT_DOUBLE_EQ(currentBoard->points->x, 1e253);
  currentBoard->fileName.Set("BIG.CUP");
  ASSERT_TRUE(SaveBoard(currentBoard).ok);
  EXPECT_NE(ReadFileBytes("BIG.CUP").find(FormatCoordinate(1e253)), std::string::npos);
}

// An element name of 255 characters still closes with its end tag, whose
// text is cut to the same 255 characters.
TEST_F(CupReaderTest, LongestElementNameStillCloses) {
  std::string name(300, 'E');
  // If the element stayed open, the value 1:1,1; would belong to it and not to BODY, and no point
  // would be made.
  ASSERT_TRUE(Load("<CUPREX><BODY><" + name + "></" + name + ">1:1,1;</BODY></CUPREX>\n").ok);
  EXPECT_EQ(currentBoard->pointCount, 1);
}

TEST_F(CupReaderTest, RandomBytesLoadWithoutHarm) {
  // A fixed seed gives the same files in each run, so a failing round can be repeated.
  std::mt19937 random(12345);
  const std::string pieces[] = {
      "<CUPREX>", "<SKUPINA>", "</SKUPINA>",     "<BODY>", "</BODY>", "<SPOJE>", "<OBRYS>",
      "<NAZEV>",  "1:2;",      "3:4.5,-6;",      ";",      "<",       ">",       "=",
      "\x1a",     "\r\n",      "999999999999:1;"};
  for (int round = 0; round < 200; ++round) {
    std::string file;
    int length = static_cast<int>(random() % 4000);
    for (int i = 0; i < length; ++i) {
      // Even rounds take raw bytes; odd ones string pieces of the format together in random order,
      // which gets deeper into the reader, since raw bytes seldom form a whole tag.
      if (round % 2 == 0) {
        file += static_cast<char>(random() % 256);
      } else {
        file += pieces[random() % std::size(pieces)];
      }
    }
    FreeAllBoardsQuietly();
    ASSERT_TRUE(Load(file).ok);
    // There is no expected content for such files; what must hold is that the load succeeds and
    // that the counts and lists of each board agree.
    for (const Board* b = BoardList; b != nullptr; b = b->next) ExpectConsistent(b);
  }
}

TEST_F(CupReaderTest, AtMost65535PointsPerBoard) {
  std::string file = "<CUPREX><BODY>";
  for (int n = 1; n <= 65535; ++n) file += std::to_string(n) + ":1,1;";
  // Points 1 to 65535 fill the board, so number 0, the 65536th, is dropped and connection 0:1 with
  // it; 65535:1 is the one left.
  file += "0:2,2;</BODY><SPOJE>0:1;65535:1;</SPOJE></CUPREX>\n";
  ASSERT_TRUE(Load(file).ok);
  EXPECT_EQ(currentBoard->pointCount, 65535);
  EXPECT_EQ(currentBoard->points->number, 65535);
  ASSERT_NE(currentBoard->connections, nullptr);
  EXPECT_EQ(currentBoard->connections->next, nullptr);
  EXPECT_EQ(currentBoard->connections->pointA->number, 65535);
}

// Coordinates as the format reads them: an optional "-", digits and at most
// one ".", else 0; the value that from_chars gives. Runs of every length and
// shape, so that both the short-decimal way and from_chars are taken.
double ReferenceCoordinate(const std::string& run) {
  // One leading minus is skipped; a later one meets the return 0 below, so --1 and 1-2 are 0.
  std::size_t i = !run.empty() && run[0] == '-' ? 1 : 0;
  int digits = 0;
  int points = 0;
  for (; i < run.size(); ++i) {
    if (run[i] == '.') {
      ++points;
    } else if (run[i] >= '0' && run[i] <= '9') {
      ++digits;
    } else {
      return 0;
    }
  }
  // Without a digit, as in a lone minus, the result is plain 0, while -0 goes on to from_chars and
  // keeps its sign.
  if (digits == 0 || points > 1) return 0;
  double value = 0;
  std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::fixed);
  return value;
}

TEST_F(CupReaderTest, CoordinatesAreWhatFromCharsReads) {
  std::mt19937 random(2024);
  // Forty digits to one point and one minus, so many runs are proper numbers and some are broken
  // ones.
  const std::string alphabet = "0123456789012345678901234567890123456789.-";
  std::vector<std::string> runs = {"-0",
                                   "-0.0",
                                   "0.5",
                                   ".5",
                                   "5.",
                                   "-.5",
                                   "-",
                                   ".",
                                   "--1",
                                   "1.2.3",
                                   "1-2",
                                   "00012.50000",
                                   "9007199254740993",
                                   "9007199254740992.5",
                                   "1234567890123456789",
                                   "12345678901234567890",
                                   "0.0000000000000000000001",
                                   "0.00000000000000000000001"};
  while (runs.size() < 40000) {
    // Mostly 1 to 12 characters, and in about a quarter of the cases up to 40, more digits than a
    // double can hold.
    const int length = 1 + static_cast<int>(random() % (random() % 4 == 0 ? 40 : 12));
    std::string run;
    for (int i = 0; i < length; ++i) run += alphabet[random() % alphabet.size()];
    runs.push_back(run);
  }
  std::string file = "<CUPREX><BODY>";
  for (std::size_t i = 0; i + 1 < runs.size(); i += 2) {
    // Two runs make one point, x and y, numbered from 1: 40000 runs give 20000 points, within the
    // 65535 a board takes.
    file += std::to_string(i / 2 + 1) + ":" + runs[i] + "," + runs[i + 1] + ";";
  }
  file += "</BODY></CUPREX>\n";
  ASSERT_TRUE(Load(file).ok);
  // Newest first: the last value of the file is at the head.
  std::size_t i = runs.size() / 2 * 2;
  // i starts past the end and goes back by 2 for each point: the head of the list is runs[39998]
  // and runs[39999].
  for (const Point* p = currentBoard->points; p != nullptr; p = p->next) {
    // Stops a surplus point before the unsigned i would wrap below 0.
    ASSERT_GE(i, 2u);
    i -= 2;
    // A run taken for a coordinate ends at the first character that is not
    // one, so a "-" inside a run starts no new run: the whole run is read.
    const double x = ReferenceCoordinate(runs[i]);
    const double y = ReferenceCoordinate(runs[i + 1]);
    // Compares the bits, because == would accept 0 for -0.
    ASSERT_EQ(std::memcmp(&p->x, &x, sizeof x), 0) << runs[i] << " gave " << p->x;
    ASSERT_EQ(std::memcmp(&p->y, &y, sizeof y), 0) << runs[i + 1] << " gave " << p->y;
  }
  // Back at 0 means that no pair went missing.
  EXPECT_EQ(i, 0u);
}

// The file is read through a buffer that is refilled every 32 KiB, a block
// in memory in one piece: tokens that straddle a refill, and an end of file
// right at one, must come out as they do from the block.
TEST_F(CupReaderTest, FileAndMemoryBlockReadAlike) {
  std::mt19937 random(77);
  const std::string pieces[] = {"<CUPREX>", "<SKUPINA>", "</SKUPINA>", "<BODY>",   "</BODY>",
                                "<SPOJE>",  "</SPOJE>",  "<OBRYS>",    "</OBRYS>", "<NAZEV>",
                                "Jmeno ",   "</NAZEV>",  "1:2;",       "\r\n",     ";",
                                "<",        ">",         "=",          " ",        "x"};
  for (int round = 0; round < 12; ++round) {
    std::string file;
    // At least 40000 bytes, so each file goes past the refill at 32768, and the byte 26 that
    // rounds 0 to 3 put at 32766 to 32769 falls inside it: on the last two bytes before the refill
    // or the first two after it.
    const std::size_t size = 40000 + random() % 160000;
    while (file.size() < size) {
      if (random() % 3 == 0) {
        file += std::to_string(random() % 70000) + ":" + std::to_string(random() % 1000) + "." +
                std::to_string(random() % 100000) + ",-" + std::to_string(random() % 5000) + ";";
      } else {
        file += pieces[random() % std::size(pieces)];
      }
    }
    // A byte 26 ends the file; the first rounds put it next to the first refill.
    if (round < 4) file[32768 + round - 2] = '\x1a';
    WriteFileBytes("ROUND.CUP", file);
    FreeAllBoardsQuietly();
    ASSERT_TRUE(LoadBoardFile("ROUND.CUP").ok);
    std::string fromFile;
    for (const Board* b = BoardList; b != nullptr; b = b->next) fromFile += Describe(b);
    FreeAllBoardsQuietly();
    // The same name as on disk, since Describe puts the file name into its text.
    ASSERT_TRUE(Load(file, "ROUND.CUP").ok);
    std::string fromMemory;
    for (const Board* b = BoardList; b != nullptr; b = b->next) fromMemory += Describe(b);
    // Two empty texts would be equal too, so at least one board must have been made.
    ASSERT_FALSE(fromFile.empty());
    ASSERT_EQ(fromFile, fromMemory) << "round " << round;
  }
}

// ---- failures ------------------------------------------------------------------

TEST_F(CupReaderTest, MissingFileLoadsNothing) {
  NewBoard(currentBoard);
  Board* before = currentBoard;
  FileOutcome outcome = LoadBoardFile("CHYBI.CUP");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, "Nelze nacist soubor CHYBI.CUP: soubor nebo adresar neexistuje");
  // Unlike a file without a board, a file that cannot be opened leaves the current board alone.
  EXPECT_EQ(currentBoard, before);
  EXPECT_EQ(BoardList, before);
}

TEST_F(CupReaderTest, DirectoryFailsToRead) {
  ASSERT_EQ(mkdir("DIR.CUP", 0755), 0);
  FileOutcome outcome = LoadBoardFile("DIR.CUP");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, "Nelze nacist soubor DIR.CUP: je to adresar");
  EXPECT_EQ(BoardList, nullptr);
}

// What is not a regular file is refused without waiting or reading: a FIFO
// with no writer would block in open, /dev/zero would never end, a terminal
// could become the controlling one. The alarm ends a test that hangs.
TEST_F(CupReaderTest, OnlyRegularFilesAreRead) {
  ASSERT_EQ(mkfifo("FIFO.CUP", 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", "ZERO.CUP"), 0);
  ASSERT_EQ(symlink("/dev/null", "NULL.CUP"), 0);
  NewBoard(currentBoard);
  Board* before = currentBoard;
  // Compared at the end to show that a refused file leaves no accounted memory behind.
  const std::int32_t heap = HeapFree();
  // The default action of SIGALRM ends the process after 60 seconds; alarm(0) after the loop
  // cancels it, or it could still strike later.
  alarm(60);
  for (const char* name : {"FIFO.CUP", "ZERO.CUP", "NULL.CUP"}) {
    FileOutcome outcome = LoadBoardFile(name);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message,
              std::string("Nelze nacist soubor ") + name + ": neni to obycejny soubor");
  }
  alarm(0);
  EXPECT_EQ(BoardList, before);
  EXPECT_EQ(currentBoard, before);
  EXPECT_EQ(HeapFree(), heap);
}

// A read failure in the middle takes back the boards already made.
TEST_F(CupReaderTest, ReadFailureMidFileLoadsNothing) {
  std::string file;
  for (int i = 0; i < 200; ++i) file += kExampleFile;
  // Longer than two buffers, so the load needs several reads and can fail after a good one.
  ASSERT_GT(file.size(), 2 * kTextBufferSize);
  WriteFileBytes("MANY.CUP", file);
  NewBoard(currentBoard);
  Board* before = currentBoard;
  std::int32_t heap = HeapFree();
  cuptest::InjectFailure(cuptest::Op::Read, 2, EIO);
  FileOutcome outcome = LoadBoardFile("MANY.CUP");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, "Nelze nacist soubor MANY.CUP: chyba vstupu/vystupu");
  EXPECT_EQ(BoardList, before);
  EXPECT_EQ(currentBoard, before);
  EXPECT_EQ(HeapFree(), heap);
  // Takes the injected failure away, so the second load reads the whole file: 200 boards and the
  // one from before make 201.
  ResetFileOps();
  ASSERT_TRUE(LoadBoardFile("MANY.CUP").ok);
  EXPECT_EQ(cuptest::CountBoards(), 201);
}

// When the accounted heap is exhausted the load stops, keeps what it read and
// says so; nothing stops the program.
TEST_F(CupReaderTest, ExhaustedHeapStopsTheLoadWithWhatWasRead) {
  std::string file = "<CUPREX><NAZEV>Velka</NAZEV><SKUPINA><BODY>";
  for (int n = 1; n <= 60000; ++n) file += std::to_string(n) + ":1,1;";
  file += "</BODY></SKUPINA></CUPREX>\n";
  // Leaves room for one board of 112 bytes, one group of 104 and 1000 points of 48, together
  // 48216, so point 1001 finds none. A change in those sizes must change this sum.
  const int reserve = HeapFree() - 1000 * 48 - 112 - 104;
  HeapTake(reserve);
  FileOutcome outcome = Load(file, "VELKA.CUP");
  // Given back at once, before the checks, so the complete load at the end has its memory.
  HeapGive(reserve);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, "Soubor VELKA.CUP nacten jen zcasti: nedostatek pameti");
  ASSERT_NE(currentBoard, nullptr);
  EXPECT_EQ(currentBoard->name.Str(), "Velka");
  EXPECT_EQ(currentBoard->pointCount, 1000);
  EXPECT_EQ(currentGroup, currentBoard->groups);
  EXPECT_TRUE(currentBoard->partlyLoaded) << "a plain save would cut VELKA.CUP down";
  ASSERT_TRUE(Load(file, "VELKA.CUP").ok);
  // The second load makes a new board, and a complete one does not carry the mark.
  EXPECT_FALSE(currentBoard->partlyLoaded);
}

// Every board of a load that stopped early is marked, also the complete ones
// before the one that was cut: each holds less than the file.
TEST_F(CupReaderTest, EveryBoardOfAPartLoadIsMarked) {
  const std::string file = "<CUPREX></CUPREX><CUPREX><SKUPINA><BODY>1:1,1;2:2,2;3:3,3;";
  // Two boards, one group and one point fit, 224 + 104 + 48 = 376 bytes; the second of the three
  // points does not.
  const int reserve = HeapFree() - 2 * 112 - 104 - 48;
  HeapTake(reserve);
  FileOutcome outcome = Load(file, "DVE.CUP");
  HeapGive(reserve);
  EXPECT_FALSE(outcome.ok);
  ASSERT_EQ(cuptest::CountBoards(), 2);
  EXPECT_EQ(BoardList->pointCount, 1);
  // The head is the board that was cut; next is the first one, complete in itself and marked as
  // well.
  EXPECT_TRUE(BoardList->partlyLoaded);
  EXPECT_TRUE(BoardList->next->partlyLoaded);
}

// ---- nesting ---------------------------------------------------------------------

struct NestingCase {
  const char* what;
  std::vector<std::string> names;  // opened in turn, again and again
  int levels;
};

// The stack of open elements holds no more than the start tags that opened
// them took in the file (and two chunks of its memory), whatever the names: a
// run of one name is one entry, other names cost their characters and one
// byte. Every element is closed again and the board after them loads, so the
// stack gave back the right names.
TEST_F(CupReaderTest, NestingNeedsNoMoreMemoryThanTheFile) {
  constexpr std::size_t kTwoChunks = std::size_t{2} << 16;
  const NestingCase cases[] = {
      {"one name", {"A"}, 1000000},
      {"two names in turn", {"A", "B"}, 1000000},
      {"names of 255 characters in turn", {std::string(255, 'x'), std::string(255, 'y')}, 10000},
      {"runs of three", {"A", "A", "A", "B"}, 400000},
  };
  for (const NestingCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string open, close;
    for (int level = 0; level < c.levels; ++level) {
      open += "<" + c.names[level % c.names.size()] + ">";
    }
    // Runs from levels - 1 down to 0, the reverse of the opening, so the name picked by the
    // remainder fits the innermost open element.
    for (int level = c.levels; level-- > 0;) {
      close += "</" + c.names[level % c.names.size()] + ">";
    }
    const std::string file = open + close + "<CUPREX><NAZEV>Za</NAZEV></CUPREX>\n";
    FreeAllBoardsQuietly();
    ASSERT_TRUE(Load(file).ok);
    ASSERT_NE(currentBoard, nullptr) << "the elements did not close";
    EXPECT_EQ(currentBoard->name.Str(), "Za");
    // With A and B in turn, a start tag takes 3 bytes of the file and its entry 2, one character
    // and one byte; with 255 characters it is 257 against 256. The two chunks allow for space
    // reserved ahead.
    EXPECT_LE(LastLoadNestingBytes(), open.size() + kTwoChunks);
    ::testing::Test::RecordProperty(c.what, std::to_string(LastLoadNestingBytes()));
    std::printf("%s: %d levels, %zu bytes of start tags, %zu bytes of stack\n", c.what, c.levels,
                open.size(), LastLoadNestingBytes());
  }
  // One name nested a million times takes no more than a chunk of the stack.
  std::string deep;
  for (int level = 0; level < 1000000; ++level) deep += "<A>";
  ASSERT_TRUE(Load(deep).ok);
  // The start tags take 3000000 bytes here, so this bound holds only if the run of A is counted
  // rather than stored name by name.
  EXPECT_LT(LastLoadNestingBytes(), 100000u);
}

}  // namespace
