// The design check on small boards, one for each kind of finding and clean
// ones, each with exactly the findings it must give. The expected lines are
// worked out by hand from the geometry: with a world unit of 0.05 mm, a
// track 0.25 mm wide and the clearance 0.2 mm, two parallel tracks 7 units
// apart (0.35 mm between centres) leave 0.1 mm of gap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/catch_up.h"
#include "check/check_report.h"
#include "check/finding_list.h"
#include "check/finding_text.h"
#include "check/full_check.h"
#include "cup_test_support.h"
#include "files/cup_reader.h"
#include "model/create.h"
#include "model/state.h"
#include "test_files.h"

namespace {

// One board and its answer. CupOf turns settings, points, connections and edge into the text of a
// .CUP file, and the test compares expected with the check's lines as a whole list, so the order
// counts: by y, then by x, and at one place a short before a double or stacked pads. A
// connection's numbers are positions in points plus one, so inserting a point shifts the ones
// after it.
struct Fixture {
  const char* name;
  std::string settings;                  // children of VYROBA
  std::vector<std::string> points;       // "x,y", numbered from 1
  std::vector<std::string> connections;  // "a:b"
  std::vector<std::string> edge;         // outlines of the group Okraj: "x,y;x,y;..."
  std::vector<std::string> expected;     // the lines of cuprex --check
};

// Lengths in units of 0.05 mm, pads only where a fixture asks for them.
const std::string kFine = "  <JEDNOTKA>0.05</JEDNOTKA>\r\n  <PLOSKY>ZADNE</PLOSKY>\r\n";
const std::string kFinePads = "  <JEDNOTKA>0.05</JEDNOTKA>\r\n  <PLOSKY>VSECHNY</PLOSKY>\r\n";
// The name must be the one CupOf gives the group of outlines, or those outlines are no edge to the
// check.
const std::string kEdgeGroup = "  <OKRAJ>Okraj</OKRAJ>\r\n";
// Four corners, 10 mm by 5 mm. The first is not repeated: the side from 0,100 back to 0,0 is
// implied, and the pad at 10,20 is reported for crossing just that side.
const std::vector<std::string> kBoardEdge = {"0,0;200,0;200,100;0,100;"};

// Writes the board in the order settings, group of points, group of outlines, connections. An
// empty settings string leaves out the whole VYROBA element, so the reader's own defaults would
// apply.
std::string CupOf(const Fixture& f) {
  std::string cup = "<CUPREX>\r\n <NAZEV>T</NAZEV>\r\n";
  if (!f.settings.empty()) cup += " <VYROBA>\r\n" + f.settings + " </VYROBA>\r\n";
  cup += " <SKUPINA>\r\n  <NAZEV>Spoje</NAZEV>\r\n  <BODY>\r\n";
  for (std::size_t i = 0; i < f.points.size(); ++i) {
    // Numbers start at 1 because the connections refer to points that way: "1:2" joins points[0]
    // and points[1].
    cup += "   " + std::to_string(i + 1) + ":" + f.points[i] + ";\r\n";
  }
  cup += "  </BODY>\r\n </SKUPINA>\r\n";
  // The group has an empty BODY, so the outlines bring no points and no copper of their own.
  // Without outlines the group is left out altogether, and the edge then comes from the margin
  // around the copper.
  if (!f.edge.empty()) {
    cup += " <SKUPINA>\r\n  <NAZEV>Okraj</NAZEV>\r\n  <BODY>\r\n  </BODY>\r\n";
    for (const std::string& outline : f.edge) {
      cup += "   <OBRYS>\r\n    " + outline + "\r\n   </OBRYS>\r\n";
    }
    cup += " </SKUPINA>\r\n";
  }
  cup += " <SPOJE>\r\n";
  for (const std::string& c : f.connections) cup += "  " + c + ";\r\n";
  return cup + " </SPOJE>\r\n</CUPREX>\r\n";
}

// Most boards sit on one side of a limit. Tracks are 5 units wide, so centres 7, 9 and 11 units
// apart leave 2, 4 and 6 units: 0.1 mm is reported, while exactly 0.2 mm and 0.3 mm are not.
// Places follow from the part where two tracks face: x from 0 to 100 against 50 to 150 share 50 to
// 100, hence 75, and halfway between y = 0 and y = 7 is 3.5. Touching copper is a short only
// between nets, so overlapping pads joined by a connection give nothing.
const Fixture kFixtures[] = {
    {"crossing tracks of two nets: a short at the crossing",
     kFine,
     {"0,0", "100,0", "50,-50", "50,50"},
     {"1:2", "3:4"},
     {},
     {"B.CUP:50.000,0.000: short: spoj 0.000,0.000 - 100.000,0.000 a spoj 50.000,-50.000 - "
      "50.000,50.000 se dotykaji (ruzne site)"}},
    {"the same tracks through a shared point: one net",
     kFine,
     {"0,0", "100,0", "50,-50", "50,50", "50,0"},
     {"1:5", "5:2", "3:5", "5:4"},
     {},
     {}},
    {"parallel tracks 0.1 mm apart: clearance in the middle of them",
     kFine,
     {"0,0", "100,0", "0,7", "100,7"},
     {"1:2", "3:4"},
     {},
     {"B.CUP:50.000,3.500: clearance: spoj 0.000,0.000 - 100.000,0.000 a spoj 0.000,7.000 - "
      "100.000,7.000: mezera 0.100 mm, nejmene 0.2 mm"}},
    {"parallel tracks side by side in part: the middle of where they face",
     kFine,
     {"0,0", "100,0", "50,7", "150,7"},
     {"1:2", "3:4"},
     {},
     {"B.CUP:75.000,3.500: clearance: spoj 0.000,0.000 - 100.000,0.000 a spoj 50.000,7.000 - "
      "150.000,7.000: mezera 0.100 mm, nejmene 0.2 mm"}},
    {"parallel tracks exactly 0.2 mm apart: not closer than the clearance",
     kFine,
     {"0,0", "100,0", "0,9", "100,9"},
     {"1:2", "3:4"},
     {},
     {}},
    {"parallel tracks 0.3 mm apart",
     kFine,
     {"0,0", "100,0", "0,11", "100,11"},
     {"1:2", "3:4"},
     {},
     {}},
    {"a track over another net's pad",
     "  <JEDNOTKA>0.05</JEDNOTKA>\r\n",
     {"50,0", "0,10", "100,10"},
     {"2:3"},
     {},
     {"B.CUP:50.000,5.000: short: ploska 50.000,0.000 a spoj 0.000,10.000 - 100.000,10.000 se "
      "dotykaji (ruzne site)"}},
    {"overlapping pads of one net",
     "  <JEDNOTKA>0.05</JEDNOTKA>\r\n",
     {"0,0", "10,0"},
     {"1:2"},
     {},
     {}},
    {"a pad across the edge, one too near it, one beyond it, one well inside",
     kFinePads + kEdgeGroup,
     {"10,20", "20,75", "300,50", "100,50"},
     {},
     kBoardEdge,
     {"B.CUP:10.000,20.000: edge: ploska 10.000,20.000 zasahuje pres okraj",
      "B.CUP:300.000,50.000: edge: ploska 300.000,50.000 lezi za okrajem",
      "B.CUP:20.000,75.000: edge: ploska 20.000,75.000: 0.200 mm od okraje, nejmene 0.3 mm"}},
    {"a track across the edge: where it crosses",
     kFine + kEdgeGroup,
     {"100,50", "250,50"},
     {"1:2"},
     kBoardEdge,
     {"B.CUP:200.000,50.000: edge: spoj 100.000,50.000 - 250.000,50.000 zasahuje pres okraj"}},
    {"a pad in a cut-out",
     kFinePads + kEdgeGroup,
     {"100,50"},
     {},
     {"0,0;200,0;200,100;0,100;", "80,30;120,30;120,70;80,70;"},
     {"B.CUP:100.000,50.000: edge: ploska 100.000,50.000 lezi za okrajem"}},
    {"no edge group, a margin smaller than the edge clearance: all copper too near",
     kFine + "  <OKRAJNAVIC>0.1</OKRAJNAVIC>\r\n",
     {"0,0", "100,0"},
     {"1:2"},
     {},
     {"B.CUP:50.000,0.000: edge: spoj 0.000,0.000 - 100.000,0.000: 0.100 mm od okraje, nejmene "
      "0.3 mm"}},
    {"copper beyond what a fab file holds",
     kFinePads,
     {"1000000000,0"},
     {},
     {},
     {"B.CUP:1000000000.000,0.000: edge: ploska 1000000000.000,0.000 lezi mimo rozsah "
      "+-9999.999999 mm"}},
    {"a connection of no length",
     kFine,
     {"0,0", "0,0", "40,0"},
     {"1:2", "3:3"},
     {},
     {"B.CUP:0.000,0.000: zero-length: spoj 0.000,0.000 - 0.000,0.000 ma nulovou delku",
      "B.CUP:40.000,0.000: zero-length: spoj 40.000,0.000 - 40.000,0.000 ma nulovou delku"}},
    {"a connection drawn twice, either way round",
     kFine,
     {"0,0", "100,0"},
     {"1:2", "2:1"},
     {},
     {"B.CUP:50.000,0.000: double: spoj 0.000,0.000 - 100.000,0.000 nakreslen 2x"}},
    {"two connections between points at the same places, of two nets",
     kFine,
     {"0,0", "100,0", "0,0", "100,0"},
     {"1:2", "3:4"},
     {},
     {"B.CUP:50.000,0.000: short: spoj 0.000,0.000 - 100.000,0.000 a spoj 0.000,0.000 - "
      "100.000,0.000 se dotykaji (ruzne site)",
      "B.CUP:50.000,0.000: double: spoj 0.000,0.000 - 100.000,0.000 a spoj 0.000,0.000 - "
      "100.000,0.000 vedou mezi stejnymi misty"}},
    {"two pads at one place",
     kFinePads,
     {"0,0", "0,0"},
     {},
     {},
     {"B.CUP:0.000,0.000: short: ploska 0.000,0.000 a ploska 0.000,0.000 se dotykaji (ruzne "
      "site)",
      "B.CUP:0.000,0.000: stacked-pads: ploska 0.000,0.000 a ploska 0.000,0.000 na jednom "
      "miste"}},
    {"a clean board: two nets apart, pads at their ends, inside its edge",
     "  <OKRAJ>Okraj</OKRAJ>\r\n",
     {"100,100", "300,100", "300,200", "100,300", "300,300"},
     {"1:2", "2:3", "4:5"},
     {"0,0;400,0;400,400;0,400;"},
     {}},
};

class CheckFixture : public cuptest::InTempDir {};

// Each board goes through the file reader, so the element names and the settings are tested along
// with the check. Comparing whole lists catches a finding too many as well as one missing.
TEST_F(CheckFixture, EachBoardGivesExactlyItsFindings) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.name);
    WriteFileBytes("B.CUP", CupOf(f));
    // The check below works on currentBoard, which holds this fixture only if the load succeeded,
    // so a failure ends the test here rather than checking some other board.
    ASSERT_TRUE(LoadBoardFile("B.CUP").ok);
    // A new check for each board, so that no finding carries over from the one before.
    CheckBoard check;
    CheckFromScratch(check, currentBoard);
    std::vector<std::string> lines;
    for (const ListedFinding& finding : ListFindings(check)) {
      // The limits in the text, such as "nejmene 0.2 mm", come from the settings the check itself
      // used.
      lines.push_back(FindingLine("B.CUP", finding, check.settings));
    }
    EXPECT_EQ(lines, f.expected);
  }
}

// 500 pads on one place: every pair of them is a short and stacked, far
// more findings than are kept. The first are kept, and after a change the
// check starts again and keeps as many.
TEST_F(CheckFixture, FarTooManyFindingsKeepTheFirst) {
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  std::vector<Point*> points(500, nullptr);
  // The points share no connection, so each pad is a net of its own: 500 * 499 / 2 = 124750 pairs,
  // each with two findings, against the 100000 kept.
  for (Point*& p : points) NewPoint(p, currentBoard, currentGroup, 0, 0, 0);
  CheckBoard check;
  CatchUp(check, currentBoard);
  // The number kept cannot tell a full list from a cut one; the flag does, and CountText needs it
  // to say "vice nez".
  EXPECT_TRUE(check.capped);
  EXPECT_EQ(check.findings.live, kMostFindings);
  // One pad leaves the pile, but 499 * 498 / 2 = 124251 pairs remain, so the second check must
  // reach the limit again.
  MovePoint(currentBoard, points[0], 1000, 1000);
  CatchUp(check, currentBoard);
  EXPECT_TRUE(check.capped);
  EXPECT_EQ(check.findings.live, kMostFindings);
  EXPECT_EQ(CountText(check.findings.live, check.capped),
            "Kontrola: vice nez 100000 chyb, Tab dalsi");
  // A check that has followed a board through CatchUp is ended with ForgetCheck before it goes out
  // of scope.
  ForgetCheck(check);
}

}  // namespace
