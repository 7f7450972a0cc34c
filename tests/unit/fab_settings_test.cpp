// How a board is made: the settings' values and ranges, the VYROBA element
// the writer adds only when it is needed and the reader takes back, and the
// marked pads kept by their places through the renumbering of every save.
#include "model/fab_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "cup_test_support.h"
#include "edit/edit_keys.h"
#include "edit/state.h"
#include "files/cup_reader.h"
#include "files/cup_reader_detail.h"
#include "files/cup_writer.h"
#include "model/create.h"
#include "model/history.h"
#include "model/pads.h"
#include "model/state.h"
#include "platform/state.h"
#include "test_files.h"

namespace {

// One row of text to parse; for a refused row the pm column is not compared with the result.
struct MillimetreCase {
  const char* text;
  bool ok;
  // Picometres: a millimetre is 10^9 of them, so nine decimals give a whole number, as 0.0254
  // gives 25,400,000 and 0.000000001 gives 1.
  std::int64_t pm;
};

TEST(FabSettings, MillimetresAreDecimalsOfAtMostNinePlaces) {
  const MillimetreCase cases[] = {
      {"0.0254", true, 25'400'000},
      {"2", true, 2'000'000'000},
      {".5", true, 500'000'000},
      {"5.", true, 5'000'000'000},
      {"0.0396875", true, 39'687'500},
      {"0.000000001", true, 1},
      {"0.0000000001", false, 0},  // a tenth decimal
      {"-1", false, 0},
      {"1e3", false, 0},
      {"0,5", false, 0},
      {"", false, 0},
      {".", false, 0},
      {"1.2.3", false, 0},
      {"1000000", true, 1'000'000'000'000'000},
      {"1000000.000000001", false, 0},  // beyond a kilometre
      {"99999999999999999999999", false, 0},
  };
  for (const MillimetreCase& c : cases) {
    // A value that no row expects from a successful parse: if a refusal wrote to pm, even a zero,
    // the check below would show it.
    std::int64_t pm = -7;
    EXPECT_EQ(ParseMillimetres(c.text, pm), c.ok) << c.text;
    EXPECT_EQ(pm, c.ok ? c.pm : -7) << c.text;
  }
  // The text carries no trailing zeros and no bare point, so 2,000,000,000 pm reads "2".
  EXPECT_EQ(MillimetreText(25'400'000), "0.0254");
  EXPECT_EQ(MillimetreText(2'000'000'000), "2");
  EXPECT_EQ(MillimetreText(39'687'500), "0.0396875");
  EXPECT_EQ(MillimetreText(0), "0");
}

// The text of an accepted row must also be in the form the settings print, because it is compared
// with FabSettingText: "2" would pass where "2.0" would not.
struct SettingCase {
  FabSetting setting;
  const char* text;
  bool ok;
};

// The rows pin both sides of a limit where they can: a unit of 100 is taken and one picometre more
// is refused. Zero is refused for the unit and the track, but taken for the clearance, the edge
// margin and the mask.
TEST(FabSettings, ValuesOutOfTheirRangeAreRefusedWithAReason) {
  const SettingCase cases[] = {
      {FabSetting::Unit, "0.0396875", true},
      {FabSetting::Unit, "0", false},
      {FabSetting::Unit, "100", true},
      {FabSetting::Unit, "100.000000001", false},
      {FabSetting::Track, "0.4", true},
      {FabSetting::Track, "0", false},
      {FabSetting::Track, "0.0000001", false},  // below a nanometre
      {FabSetting::Pad, "2", true},
      {FabSetting::Drill, "1", true},
      {FabSetting::Clearance, "0", true},
      {FabSetting::Clearance, "101", false},
      {FabSetting::EdgeClearance, "0.5", true},
      {FabSetting::EdgeMargin, "0", true},
      {FabSetting::Mask, "0", true},
      {FabSetting::Mask, "x", false},
      {FabSetting::EdgeGroup, "Okraj desky", true},
      {FabSetting::EdgeGroup, "", true},
      {FabSetting::Pads, "OZNACENE", true},
      {FabSetting::Pads, "oznacene", false},
      {FabSetting::Side, "DOLNI", true},
      {FabSetting::Side, "SPODNI", false},
      {FabSetting::Plated, "ANO", true},
      {FabSetting::Plated, "1", false},
  };
  for (const SettingCase& c : cases) {
    // Fresh defaults for each row, so that the check for an unchanged object sees the effect of
    // this row alone.
    FabSettings settings;
    std::string why;
    EXPECT_EQ(SetFabSettingFromText(settings, c.setting, c.text, why), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(FabSettingText(settings, c.setting), c.text);
    } else {
      EXPECT_FALSE(why.empty()) << c.text;
      EXPECT_TRUE(FabSettingsAreDefault(settings)) << c.text << ": a refused value changes nothing";
    }
  }
  FabSettings settings;
  std::string why;
  // The setter judges a value by its own range and takes 1.6, although the default pad is also
  // 1.6. Only FabSettingsConsistent compares the two, and it refuses equality as well.
  ASSERT_TRUE(SetFabSettingFromText(settings, FabSetting::Drill, "1.6", why));
  EXPECT_FALSE(FabSettingsConsistent(settings, why)) << "a hole as large as its pad";
  EXPECT_EQ(why, "vrtani musi byt mensi nez ploska");
}

// ---------------------------------------------------------------- the file

class FabSettingsFileTest : public cuptest::InTempDir {
 protected:
  // A board of three points in a row, the middle one between two
  // connections: by the default rule the ends are pads, the middle is not.
  Board* ThreePoints() {
    NewBoard(currentBoard);
    Point* a = nullptr;
    Point* b = nullptr;
    Point* c = nullptr;
    // New points go to the front of the list, which then reads (-50, -0.25), (30.5, 20), (10, 20).
    // The tests rely on this: points is the newest end, points->next the middle and
    // points->next->next the oldest end.
    NewPoint(a, currentBoard, nullptr, 10, 20, 0);
    NewPoint(b, currentBoard, nullptr, 30.5, 20, 0);
    NewPoint(c, currentBoard, nullptr, -50, -0.25, 0);
    Connection* k = nullptr;
    // Connections are listed newest first too, so connections->next is this one, between the
    // oldest point and the middle.
    NewConnection(k, currentBoard, a, b);
    NewConnection(k, currentBoard, b, c);
    currentBoard->fileName.Set("B.CUP");
    return currentBoard;
  }

  // The bytes are read back under a fixed name, so the board must be called B.CUP; ThreePoints
  // sets that name and Loaded passes it.
  std::string Saved(Board* board) {
    EXPECT_TRUE(SaveBoard(board).ok);
    return ReadFileBytes("B.CUP");
  }

  // Returns whatever board is current after the load. With several boards in the bytes that is the
  // last one, and its next is the one before it.
  Board* Loaded(const std::string& bytes) {
    EXPECT_TRUE(LoadBoardFromBytes(bytes.data(), bytes.size(), "B.CUP").ok);
    return currentBoard;
  }
};

TEST_F(FabSettingsFileTest, DefaultSettingsWriteNoElement) {
  const std::string bytes = Saved(ThreePoints());
  EXPECT_EQ(bytes.find("VYROBA"), std::string::npos);
  // The second round shows that reading a file without the element leaves settings that still
  // count as default.
  EXPECT_EQ(Saved(Loaded(bytes)).find("VYROBA"), std::string::npos);
}

TEST_F(FabSettingsFileTest, ChangedSettingsAndMarkedPadsAreWrittenInTheirOrder) {
  Board* board = ThreePoints();
  board->fab.trackPm = 400'000'000;
  board->fab.edgeGroup.Set("Okraj");
  board->fab.pads = PadRule::Marked;
  board->fab.side = CopperSide::Bottom;
  board->points->markedPad = true;              // (-50, -0.25), newest
  board->points->next->next->markedPad = true;  // (10, 20), oldest
  const std::string bytes = Saved(board);
  // One changed setting brings out the whole element, with the untouched values at their defaults.
  // The marks are written as places, not point numbers, in the order of the point list.
  const std::string expected =
      "<CUPREX>\r\n"
      " <NAZEV>NONAME</NAZEV>\r\n"
      " <VYROBA>\r\n"
      "  <JEDNOTKA>0.0254</JEDNOTKA>\r\n"
      "  <SPOJ>0.4</SPOJ>\r\n"
      "  <PLOSKA>1.6</PLOSKA>\r\n"
      "  <VRTANI>0.8</VRTANI>\r\n"
      "  <IZOLACE>0.2</IZOLACE>\r\n"
      "  <OKRAJODSTUP>0.3</OKRAJODSTUP>\r\n"
      "  <OKRAJ>Okraj</OKRAJ>\r\n"
      "  <OKRAJNAVIC>2</OKRAJNAVIC>\r\n"
      "  <MASKA>0.05</MASKA>\r\n"
      "  <PLOSKY>OZNACENE</PLOSKY>\r\n"
      "  <OZNACENE>\r\n"
      "   -50.00000,-0.25000;\r\n"
      "   10.00000,20.00000;\r\n"
      "  </OZNACENE>\r\n"
      "  <STRANA>DOLNI</STRANA>\r\n"
      "  <PROKOVENI>NE</PROKOVENI>\r\n"
      " </VYROBA>\r\n"
      " <BODY>\r\n";
  // Only the start of the file is compared, which fixes the element's place between NAZEV and BODY
  // and leaves the points themselves out.
  EXPECT_EQ(bytes.substr(0, expected.size()), expected);
}

TEST_F(FabSettingsFileTest, ALoadTakesTheSettingsAndMarksBackAndTwoRoundsGiveTheBytes) {
  Board* board = ThreePoints();
  board->fab.unitPm = 39'687'500;
  board->fab.padPm = 2'000'000'000;
  board->fab.drillPm = 1'000'000'000;
  board->fab.plated = true;
  board->fab.pads = PadRule::Marked;
  board->points->next->markedPad = true;  // the middle point, which no rule makes a pad
  const std::string first = Saved(board);
  Board* again = Loaded(first);
  EXPECT_TRUE(again->fab == board->fab);
  int marked = 0;
  for (const Point* p = again->points; p != nullptr; p = p->next) {
    marked += p->markedPad;
    if (p->markedPad) {
      // Exact comparison holds because 30.5 has an exact binary form and loses nothing in the five
      // decimals of the file.
      EXPECT_EQ(p->x, 30.5);
    }
  }
  EXPECT_EQ(marked, 1);
  // Each load reverses the points, and the marks' order with them.
  const std::string second = Saved(again);
  // The points go from newest first to oldest first and back again, so the bytes can match only
  // after an even number of loads.
  EXPECT_NE(second, first);
  EXPECT_EQ(Saved(Loaded(second)), first);
}

TEST_F(FabSettingsFileTest, ValuesOutOfRangeKeepTheirDefaultsAndSaySo) {
  // Each value fails in its own way: zero, a sign, letters, an exponent, too large, a lone point,
  // too many digits, a tenth decimal, an unknown word.
  const std::string bytes =
      "<CUPREX><NAZEV>X</NAZEV><VYROBA>"
      "<JEDNOTKA>0</JEDNOTKA><SPOJ>-1</SPOJ><PLOSKA>abc</PLOSKA><VRTANI>1e5</VRTANI>"
      "<IZOLACE>1000</IZOLACE><OKRAJODSTUP>.</OKRAJODSTUP>"
      "<OKRAJNAVIC>99999999999999999999999999</OKRAJNAVIC><MASKA>0.0000000001</MASKA>"
      "<PLOSKY>NECO</PLOSKY><STRANA>BOK</STRANA><PROKOVENI>MOZNA</PROKOVENI>"
      "</VYROBA><BODY>1:5,5;</BODY></CUPREX>";
  Board* board = Loaded(bytes);
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(FabSettingsAreDefault(board->fab));
  // The bad values do not stop the load: the BODY after them still makes its point.
  EXPECT_EQ(board->pointCount, 1);
  // Eleven refused values give a single message for the file.
  EXPECT_EQ(notice, "Soubor B.CUP: nastaveni vyroby mimo rozsah, plati vychozi");
  notice.clear();
}

TEST_F(FabSettingsFileTest, AHoleAsLargeAsItsPadTakesBackBoth) {
  // A pad of 0.5 is in range by itself, but the file names no drill, so the default of 0.8 stands
  // and is larger than the pad. Both go back to 1.6 and 0.8.
  Board* board = Loaded("<CUPREX><VYROBA><PLOSKA>0.5</PLOSKA><SPOJ>0.3</SPOJ></VYROBA></CUPREX>");
  EXPECT_EQ(board->fab.padPm, FabSettings{}.padPm);
  EXPECT_EQ(board->fab.drillPm, FabSettings{}.drillPm);
  EXPECT_EQ(board->fab.trackPm, 300'000'000) << "the other values stay";
  EXPECT_FALSE(notice.empty());
  notice.clear();
}

// Only a VYROBA directly inside CUPREX holds settings; what the reader does
// with everything else in it is what it always did.
TEST_F(FabSettingsFileTest, TheElementIsReadOnlyWhereItBelongs) {
  // Neither 0.5, under a SKUPINA, nor 0.6, one level too deep in X, may reach the track width. The
  // unknown element and the stray 9; are passed over without a message.
  Board* board = Loaded(
      "<CUPREX><SKUPINA><VYROBA><SPOJ>0.5</SPOJ></VYROBA></SKUPINA>"
      "<VYROBA><X><SPOJ>0.6</SPOJ></X><NEZNAMY>1</NEZNAMY>9;<BODY>1:7,8;</BODY>"
      "<OZNACENE>7,8;</OZNACENE></VYROBA></CUPREX>");
  EXPECT_EQ(board->fab.trackPm, FabSettings{}.trackPm);
  ASSERT_EQ(board->pointCount, 1) << "a BODY anywhere makes its points";
  // Here the marked places follow the points, while the next test puts them first; both orders
  // must work.
  EXPECT_TRUE(board->points->markedPad);
  EXPECT_TRUE(notice.empty());
}

TEST_F(FabSettingsFileTest, EveryPointAtAMarkedPlaceIsMarkedOnEveryBoard) {
  // Two points share (1,1) on the first board, and one marked place must mark both. The second
  // board also has a point there but does not mark that place, so marks must not pass from board
  // to board.
  const std::string bytes =
      "<CUPREX><VYROBA><OZNACENE>1,1;2,2;</OZNACENE></VYROBA>"
      "<BODY>1:1,1;2:1,1;3:2,2;4:3,3;</BODY></CUPREX>"
      "<CUPREX><VYROBA><OZNACENE>3,3;</OZNACENE></VYROBA>"
      "<BODY>1:1,1;2:3,3;</BODY></CUPREX>";
  Board* second = Loaded(bytes);
  Board* first = second->next;
  auto marks = [](const Board* b) {
    std::string m;
    for (const Point* p = b->points; p != nullptr; p = p->next) m += p->markedPad ? '1' : '0';
    return m;
  };
  EXPECT_EQ(marks(first), "0111");  // newest first: (3,3) (2,2) (1,1) (1,1)
  EXPECT_EQ(marks(second), "10");
}

// ---------------------------------------------------------------- the edits

TEST_F(FabSettingsFileTest, VMarksTheDerivedPadsFirstAndUndoTakesItAllBack) {
  Board* board = ThreePoints();
  Point* middle = board->points->next;
  hoverPoint = middle;
  // The first toggle leaves the derived rule: it marks the points that were pads by it, then flips
  // the hovered one. Without the marking, the two ends would stop being pads.
  ASSERT_TRUE(EditTogglePad());
  EXPECT_EQ(board->fab.pads, PadRule::Marked);
  for (const Point* p = board->points; p != nullptr; p = p->next) {
    EXPECT_TRUE(p->markedPad) << "the ends were pads by the rule, the middle is marked now";
  }
  EXPECT_TRUE(BoardModified(board));
  hoverPoint = board->points;
  // The rule is Marked by now, so this toggle only clears the hovered point's mark.
  ASSERT_TRUE(EditTogglePad());
  EXPECT_FALSE(board->points->markedPad);
  ASSERT_TRUE(UndoStep(board));
  EXPECT_TRUE(board->points->markedPad);
  // The change of rule and all the marks it brought are one step, so a single undo removes them
  // together.
  ASSERT_TRUE(UndoStep(board));
  EXPECT_EQ(board->fab.pads, PadRule::Ends);
  for (const Point* p = board->points; p != nullptr; p = p->next) EXPECT_FALSE(p->markedPad);
  EXPECT_FALSE(BoardModified(board));
  ASSERT_TRUE(RedoStep(board));
  EXPECT_TRUE(middle->markedPad);
  hoverPoint = nullptr;
  EXPECT_FALSE(EditTogglePad()) << "no point under the mouse";
}

TEST_F(FabSettingsFileTest, ASettingsChangeIsAStepAndADeletedPadComesBackMarked) {
  Board* board = ThreePoints();
  // A changed copy is handed over whole, so the board still holds the old settings when the edit
  // begins and undo can restore them.
  FabSettings changed = board->fab;
  changed.maskPm = 0;
  EditFabSettings(changed);
  EXPECT_TRUE(BoardModified(board));
  ASSERT_TRUE(UndoStep(board));
  EXPECT_TRUE(FabSettingsAreDefault(board->fab));
  EXPECT_FALSE(BoardModified(board));

  hoverPoint = board->points;
  // The hovered point is itself an end, so it is marked by the change of rule and unmarked by the
  // toggle, which leaves the oldest point as the only marked one.
  ASSERT_TRUE(EditTogglePad());  // the ends marked, then the newest one unmarked
  Point* oldest = board->points->next->next;
  ASSERT_TRUE(oldest->markedPad);
  // The two removals are bracketed as one step, so the single undo below restores both the
  // connection and the point.
  BeginStep(board);
  // The connection goes first, so that none is left holding the point when it is deleted.
  RemoveConnection(board->connections->next, board);  // the oldest's connection
  DeletePoint(oldest, board);
  EndStep();
  ASSERT_EQ(board->pointCount, 2);
  ASSERT_TRUE(UndoStep(board));
  ASSERT_EQ(board->pointCount, 3);
  // The point is looked up through the list again, which also checks that it returns to its old
  // position at the end.
  EXPECT_TRUE(board->points->next->next->markedPad) << "the point comes back a marked pad";
  EXPECT_FALSE(board->points->markedPad);
  hoverPoint = nullptr;
}

}  // namespace
