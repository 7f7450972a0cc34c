// The export takes the board's settings, and the setting options override
// them for one run: a board saved by the editor with its settings and three
// marked pads exports with them (read back by gerbv); the options' values
// and errors; a hole as large as the board's pad; the files' origin and the
// coordinates that 32-bit readers cannot take; nets named the same however
// the board's lists run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/export_options.h"
#include "export_test_support.h"
#include "model/setting_options.h"
#include "replay_harness.h"
#include "scenario_test.h"

namespace {

using namespace export_test;

using namespace script_lines;

// Three connections in a row from pixel (330, 170); the settings dialog sets
// track 0.4, pad 2.0, drill 1.0 and the rule of marked pads; V on the
// first, second and fourth point; saved (as fab_settings_scenarios_test
// plays it).
std::string SettingsAndThreePads() {
  std::string lines;
  for (int x = 330; x < 480; x += 50) {
    lines += "move " + std::to_string(x) + " 170\nkey Space\npass 2\n";
    lines += "move " + std::to_string(x + 50) + " 170\nkey Space\npass 2\n";
  }
  auto row = [](int down, const std::string& value) {
    return Keys("Down", down) + "key Enter\npass\ntype " + value + "\nkey Enter\npass\n" +
           Keys("Up", down);
  };
  lines += "key Esc\npass\nkey V\npass\n" + row(1, "0.4") + row(2, "2.0") + row(3, "1.0") +
           Keys("Down", 9) + Keys("Enter", 3) + Keys("Up", 9) + "key Esc\npass\n";
  for (int x : {330, 380, 480}) lines += "move " + std::to_string(x) + " 170\npass\nkey V\npass\n";
  return lines + SaveAs("PADS.CUP") + Quit();
}

class SavedBoardExport : public ReplayScenarioTest {};

TEST_F(SavedBoardExport, UsesTheBoardsSettingsWithoutOptions) {
  Run(SettingsAndThreePads());
  const std::string board = dir_.File("PADS.CUP");
  ASSERT_NE(File("PADS.CUP").find("<PLOSKY>OZNACENE</PLOSKY>"), std::string::npos)
      << File("PADS.CUP");
  for (const char* format : {"gerber", "drill"}) {
    const ExportRun run = RunExport({format, board});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const std::string copper = File("PADS.gtl");
  EXPECT_NE(copper.find("%ADD10C,0.4*%"), std::string::npos) << copper;
  EXPECT_NE(copper.find("%ADD11C,2*%"), std::string::npos) << copper;
  EXPECT_NE(File("PADS.drl").find("T1C1.0\n"), std::string::npos);
  // The saved points, where the file has them (pixel 330 is world 10,-10,
  // 50 pixels are 50 units): pads on the first, second and fourth only.
  const double unit = 0.0254;
  std::vector<Stroke> strokes;
  for (int i = 0; i < 3; ++i) {
    const double x0 = (10 + 50 * i) * unit, x1 = (60 + 50 * i) * unit;
    strokes.push_back({x0, 10 * unit, x1, 10 * unit, 0.2});
  }
  for (double x : {10.0, 60.0, 160.0})
    strokes.push_back({x * unit, 10 * unit, x * unit, 10 * unit, 1.0});
  const View view = ViewAround({strokes}, 1000);
  const Image image = RenderWithGerbv(dir_.File("PADS.gtl"), view, dir_.File("gtl.png"));
  EXPECT_EQ(StrokeMismatches(image, view, strokes), "");
  std::vector<Stroke> holes;
  for (double x : {10.0, 60.0, 160.0})
    holes.push_back({x * unit, 10 * unit, x * unit, 10 * unit, 0.5});
  const Image drilled = RenderWithGerbv(dir_.File("PADS.drl"), view, dir_.File("drl.png"));
  EXPECT_EQ(StrokeMismatches(drilled, view, holes), "");
}

// ---- the options -------------------------------------------------------------

TEST(SettingOptions, SetTheirSettingOrSayWhatIsWrong) {
  struct Case {
    const char* option;
    const char* value;
    bool ok;
    std::string shown;  // the setting as the file writes it, or a part of the problem
  };
  const Case cases[] = {
      {"--unit-mm", "0.0396875", true, "0.0396875"},
      {"--unit-mm", "0.000000001", true, "0.000000001"},  // as the export has always taken it
      {"--unit-mm", "1000.1", false, "chybna hodnota --unit-mm 1000.1"},
      {"--track-mm", "0.4", true, "0.4"},
      {"--track-mm", "0", false, "--track-mm 0:"},
      {"--drill-mm", "1e-3", false, "--drill-mm 1e-3"},
      {"--clearance-mm", "0", true, "0"},
      {"--edge-clearance-mm", "0.5", true, "0.5"},
      {"--edge-group", "Okraj desky", true, "Okraj desky"},
      {"--edge-group", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", false,
       "64 znaku"},
      {"--edge-margin-mm", "101", false, "--edge-margin-mm 101"},
      {"--mask-mm", "0.1", true, "0.1"},
      {"--mask-mm", "-1", false, "--mask-mm -1"},
      {"--pads", "marked", true, "OZNACENE"},
      {"--pads", "all", true, "VSECHNY"},
      {"--pads", "KONCE", false, "ends, all, none nebo marked"},
      {"--side", "bottom", true, "DOLNI"},
      {"--side", "left", false, "top nebo bottom"},
      {"--plated", "", true, "ANO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.value);
    const SettingOption* option = FindSettingOption(c.option);
    ASSERT_NE(option, nullptr);
    FabSettings settings;
    std::string problem;
    EXPECT_EQ(ApplySettingOption(*option, c.value, settings, problem), c.ok);
    if (c.ok) {
      EXPECT_EQ(FabSettingText(settings, option->setting), c.shown);
    } else {
      EXPECT_NE(problem.find(c.shown), std::string::npos) << problem;
      EXPECT_EQ(settings, FabSettings{}) << "a refused value changes nothing";
    }
  }
  EXPECT_EQ(FindSettingOption("--dpi"), nullptr);
}

// A board of two pads (2.0 mm, holes of 1.0) and one connection, its
// settings in the file; far: 85,000 mils (2159 mm) right of the origin.
std::string BoardWithSettings(double x0, const std::string& settings) {
  return "<CUPREX>\r\n <NAZEV>S</NAZEV>\r\n <VYROBA>\r\n" + settings +
         " </VYROBA>\r\n <SKUPINA>\r\n  <NAZEV>G</NAZEV>\r\n  <BODY>\r\n   1:" + Coordinate(x0) +
         ",0.00000;\r\n   2:" + Coordinate(x0 + 100) +
         ",0.00000;\r\n  </BODY>\r\n </SKUPINA>\r\n <SPOJE>\r\n  1:2;\r\n "
         "</SPOJE>\r\n</CUPREX>\r\n";
}

const char* const kBigPads = "  <PLOSKA>2</PLOSKA>\r\n  <VRTANI>1</VRTANI>\r\n";

TEST(ExportSettings, TheBoardsPadAndTheOptionsHoleMustFitTogether) {
  TempDir dir;
  WriteFileBytes(dir.File("S.CUP"), BoardWithSettings(0, kBigPads));
  // 1.8 mm fits in the board's 2 mm pad, not in the default's 1.6.
  EXPECT_EQ(RunExport({"drill", dir.File("S.CUP"), "--drill-mm", "1.8"}).status, 0);
  EXPECT_NE(ReadFileBytes(dir.File("S.drl")).find("T1C1.8\n"), std::string::npos);
  const ExportRun refused = RunExport({"drill", dir.File("S.CUP"), "--pad-mm", "0.9"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(LineCount(refused.err), 1) << refused.err;
  EXPECT_NE(refused.err.find("otvor 1 mm musi byt mensi nez pajeci bod 0.9 mm"), std::string::npos)
      << refused.err;
}

TEST(ExportSettings, OptionsOfTheCommandLineAreTakenAndChecked) {
  std::vector<std::string> args = {"gerber",           "B.CUP",  "--pads",       "marked",
                                   "--side",           "bottom", "--plated",     "--origin=edge",
                                   "--mask-mm",        "0",      "--edge-group", "Okraj",
                                   "--edge-margin-mm", "5"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  ExportOptions options;
  std::string problem;
  ASSERT_EQ(ParseExportArguments(static_cast<int>(argv.size()), argv.data(), options, problem),
            ParseResult::Ok)
      << problem;
  TakeBoardSettings(options, FabSettings{});
  EXPECT_EQ(options.pads, PadRule::Marked);
  EXPECT_EQ(options.fab.side, CopperSide::Bottom);
  EXPECT_TRUE(options.fab.plated);
  EXPECT_EQ(options.origin, ExportOrigin::Edge);
  EXPECT_EQ(options.maskNm, 0);
  EXPECT_EQ(options.fab.edgeGroup.View(), "Okraj");
  EXPECT_EQ(options.fab.edgeMarginPm, 5'000'000'000);
  // The board's own settings stay where no option is given.
  FabSettings board;
  board.trackPm = 400'000'000;
  board.side = CopperSide::Top;
  TakeBoardSettings(options, board);
  EXPECT_EQ(options.trackNm, 400'000);
  EXPECT_EQ(options.fab.side, CopperSide::Bottom);
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{"gerber", "B.CUP", "--origin", "middle"},
                                             {"fab", "B.CUP", "--side", "left"},
                                             {"fab", "B.CUP", "--plated=yes"}}) {
    std::vector<std::string> words = wrong;
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    EXPECT_EQ(
        ParseExportArguments(static_cast<int>(pointers.size()), pointers.data(), options, problem),
        ParseResult::UsageError)
        << wrong.back();
  }
}

// gerbv reads the 4.6 format's nanometres as 32-bit numbers: a board drawn
// 2159 mm from the world's origin is refused in world coordinates, with one
// line naming the point, and written with the edge's corner at (0, 0).
TEST(ExportSettings, CoordinatesBeyondWhat32BitReadersTakeAreRefused) {
  TempDir dir;
  WriteFileBytes(dir.File("FAR.CUP"), BoardWithSettings(85000, ""));
  for (const char* format : {"gerber", "drill"}) {
    SCOPED_TRACE(format);
    const ExportRun run = RunExport({format, dir.File("FAR.CUP")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("bod 85000.00000,0.00000 by v souborech lezel na 2159 mm, 0 mm, dal nez "
                           "+-2147.483647 mm"),
              std::string::npos)
        << run.err;
  }
  EXPECT_EQ(RunExport({"svg", dir.File("FAR.CUP")}).status, 0);  // a picture has its own frame
  EXPECT_FALSE(std::filesystem::exists(dir.File("FAR.gtl")));
  const ExportRun atEdge = RunExport({"gerber", dir.File("FAR.CUP"), "--origin", "edge"});
  ASSERT_EQ(atEdge.status, 0) << atEdge.err;
  // The pads are 2 mm of margin and 0.8 mm of pad in from the corner, the
  // track between them (whose end leaves y at 2.8 mm for the flashes).
  const std::string copper = ReadFileBytes(dir.File("FAR.gtl"));
  EXPECT_NE(copper.find("X2800000Y2800000D02*"), std::string::npos) << copper;
  EXPECT_NE(copper.find("X2800000D03*"), std::string::npos) << copper;
  EXPECT_NE(copper.find("X5340000D03*"), std::string::npos) << copper;
  // A fab order is at the edge unless told otherwise.
  EXPECT_EQ(RunExport({"fab", dir.File("FAR.CUP")}).status, 0);
  EXPECT_EQ(
      RunExport({"fab", dir.File("FAR.CUP"), "--origin", "world", "-o", dir.File("w.zip")}).status,
      1);
  // Without copper there is no edge to put the origin at.
  WriteFileBytes(dir.File("EMPTY.CUP"), "<CUPREX>\r\n <NAZEV>E</NAZEV>\r\n</CUPREX>\r\n");
  const ExportRun empty = RunExport({"fab", dir.File("EMPTY.CUP")});
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("deska nema okraj"), std::string::npos) << empty.err;
}

// The net of every copper object, by its place: "D x0 y0 x1 y1" for a draw,
// "F x y" for a flash.
std::map<std::string, std::string> NetsByPlace(const std::string& copper) {
  std::map<std::string, std::string> nets;
  std::string net;
  long long x = 0, y = 0;
  std::istringstream lines(copper);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("G04 #@! TO.N,", 0) == 0) net = line.substr(13, line.size() - 14);
    if (line.empty() || (line[0] != 'X' && line[0] != 'Y')) continue;
    long long nx = x, ny = y;
    const std::size_t at = line.find('X'), up = line.find('Y');
    if (at != std::string::npos) nx = std::stoll(line.substr(at + 1));
    if (up != std::string::npos) ny = std::stoll(line.substr(up + 1));
    const std::string place = std::to_string(nx) + " " + std::to_string(ny);
    const std::string from = std::to_string(x) + " " + std::to_string(y);
    if (line.ends_with("D03*")) nets["F " + place] = net;
    // A draw either way round is the same track.
    if (line.ends_with("D01*"))
      nets["D " + std::min(from, place) + " " + std::max(from, place)] = net;
    x = nx, y = ny;
  }
  return nets;
}

// Two nets and a point alone; a load reverses every list, so the board
// saved by the editor has its points and connections the other way round.
TEST(ExportSettings, NetsHaveTheSameNamesHoweverTheListsRun) {
  TempDir dir;
  const std::string board =
      "<CUPREX>\r\n <NAZEV>N</NAZEV>\r\n <SKUPINA>\r\n  <NAZEV>G</NAZEV>\r\n  <BODY>\r\n"
      "   1:0.00000,0.00000;\r\n   2:100.00000,0.00000;\r\n   3:100.00000,80.00000;\r\n"
      "   4:-50.00000,40.00000;\r\n   5:-90.00000,40.00000;\r\n   6:30.00000,-60.00000;\r\n"
      "  </BODY>\r\n </SKUPINA>\r\n <SPOJE>\r\n  1:2;\r\n  2:3;\r\n  4:5;\r\n </SPOJE>\r\n"
      "</CUPREX>\r\n";
  WriteFileBytes(dir.File("N.CUP"), board);
  ASSERT_EQ(RunExport({"fab", dir.File("N.CUP"), "-o", dir.File("one.zip")}).status, 0);
  const std::string script =
      "key Esc\npass\nkey n\nkey Enter\npass\nkey Esc\npass\nkey u\npass\n"
      "key Alt+X\npass\n";
  const ReplayRun saved = RunReplay(script, dir.path());
  ASSERT_EQ(saved.status, 0) << saved.err;
  ASSERT_NE(ReadFileBytes(dir.File("N.CUP")), board) << "the save reversed the lists";
  ASSERT_EQ(RunExport({"fab", dir.File("N.CUP"), "-o", dir.File("two.zip")}).status, 0);
  std::map<std::string, std::string> copper[2];
  for (int i = 0; i < 2; ++i) {
    const std::string out = dir.File(i == 0 ? "one" : "two");
    const ReplayRun run =
        RunProgram({"/usr/bin/env", "python3", "-m", "zipfile", "-e", out + ".zip", out}, "",
                   dir.path(), kReaderSeconds);
    ASSERT_EQ(run.status, 0) << run.err;
    copper[i] = NetsByPlace(ReadFileBytes(out + "/N.gtl"));
  }
  EXPECT_EQ(copper[0], copper[1]);
  std::set<std::string> names;
  for (const auto& [place, net] : copper[0]) names.insert(net);
  EXPECT_EQ(names, (std::set<std::string>{"N1", "N2", "N3"}));
}

}  // namespace
