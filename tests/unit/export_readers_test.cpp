// The exported files judged by outside readers: gerbv renders the Gerber and
// drill files of a table of fixture boards, and every track, pad, outline and
// hole must lie where the board says, within a pixel; gerbv's own RS-274X
// export of them keeps their content; rsvg-convert renders the SVG to the
// picture of the PNG export.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "export_test_support.h"
#include "replay_harness.h"

namespace {

using namespace export_test;

// Junctions of three, a chain through a point with two ends (no pad), a
// connection from a point to itself (a dot, two ends), a point without
// connections (a pad), points above and left of the origin; a rectangle, a
// triangle and a one-vertex outline. Nothing is symmetric, so a mirrored or
// shifted export shows.
BoardFixture Junctions(std::string name, std::vector<std::string> options) {
  return {std::move(name),
          {{1, 0, 0},
           {2, 120, 0},
           {3, 0, -90},
           {4, -60, 0},
           {5, 120, 80},
           {6, 200, 80},
           {7, -40, 60},
           {8, 60, -60}},
          {{1, 2}, {1, 3}, {1, 4}, {2, 5}, {5, 6}, {7, 7}},
          {{{-100, -130}, {240, -130}, {240, 120}, {-100, 120}},
           {{150, -100}, {220, -100}, {185, -40}},
           {{-80, 100}}},
          std::move(options),
          ""};
}

// Junk between values, an unknown element, a run that is no number, a
// connection to a point that does not exist, and values without their ';'
// that an end tag ends. The reader makes of it: points 1 (10,10), 2 (20,0),
// 3 (0,40), 4 (50,60); connections 1-4, 4-3 and 2-1; one outline. (A file
// that ends inside its board is refused: export_command_test.)
const char* const kMalformed =
    "<CUPREX>\r\n <NAZEV>Vadna</NAZEV>\r\n <SKUPINA><NAZEV>S</NAZEV>\r\n  <BODY>\r\n"
    "   1:10,10;  @@@junk 2:abc,20;   3:30.5.5,40;\r\n   4:50,60\r\n  </BODY>\r\n"
    "  <JINE> 5:1,1; </JINE>\r\n  <OBRYS> 0,0; 100,0; 100,-50 </OBRYS>\r\n"
    " <SPOJE> 1:4; 1:9; 4:3; 2:1\r\n </SPOJE>\r\n </SKUPINA>\r\n</CUPREX>\r\n";

std::vector<BoardFixture> Fixtures() {
  return {
      {"OneConnection", {{1, 80, 20}, {2, 10, -10}}, {{2, 1}}, {}, {}, ""},
      Junctions("Junctions", {}),
      Junctions("EveryPadOtherSizes", {"--pads", "all", "--unit-mm", "0.0508", "--track-mm", "0.4",
                                       "--pad-mm", "2.032", "--drill-mm", "1.1"}),
      Junctions("NoPadsThinTracks", {"--pads", "none", "--track-mm", "0.1"}),
      {"Malformed",
       {{1, 10, 10}, {2, 20, 0}, {3, 0, 40}, {4, 50, 60}},
       {{1, 4}, {4, 3}, {2, 1}},
       {{{0, 0}, {100, 0}, {100, -50}}},
       {},
       kMalformed},
  };
}

// gerbv moves what it draws to whole pixels. At 1000 dpi a world unit of
// 0.0254 mm (0.0508 mm) is one pixel (two), so the fixtures' points lie on
// the pixel grid, and gerbv's picture is exact to well within a pixel (its
// circles, polygons, stay within 0.7 pixels for the largest pad here).
constexpr int kGerbvDpi = 1000;

class ExportReaders : public ::testing::TestWithParam<BoardFixture> {
 protected:
  void SetUp() override {
    board = GetParam();
    sizes = SizesOf(board.options);
    input = dir.File("BOARD.CUP");
    WriteFileBytes(input, CupText(board));
  }
  ExportRun Export(const std::string& format, const std::string& output) {
    std::vector<std::string> args = {format, input, "-o", dir.File(output)};
    args.insert(args.end(), board.options.begin(), board.options.end());
    ExportRun run = RunExport(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    return run;
  }

  TempDir dir;
  BoardFixture board;
  Sizes sizes;
  std::string input;
};

TEST_P(ExportReaders, CopperAndSilkscreenLieWhereTheBoardSays) {
  Export("gerber", "out");
  const std::vector<Stroke> copper = CopperStrokes(board, sizes);
  const std::vector<Stroke> silkscreen = SilkscreenStrokes(board, sizes);
  const View view = ViewAround({copper, silkscreen}, kGerbvDpi);
  const Image copperImage = RenderWithGerbv(dir.File("out.gtl"), view, dir.File("gtl.png"));
  EXPECT_EQ(StrokeMismatches(copperImage, view, copper), "");
  const Image silkImage = RenderWithGerbv(dir.File("out.gto"), view, dir.File("gto.png"));
  EXPECT_EQ(StrokeMismatches(silkImage, view, silkscreen), "");
}

TEST_P(ExportReaders, DrillHasOneHitPerPaddedPointWhereGerbvPutsIt) {
  Export("drill", "out.drl");
  const std::string text = ReadFileBytes(dir.File("out.drl"));
  std::size_t hits = 0;
  for (std::size_t at = text.find("\nX"); at != std::string::npos; at = text.find("\nX", at + 1)) {
    ++hits;
  }
  EXPECT_EQ(hits, PaddedPoints(board, sizes).size());
  const std::vector<Stroke> holes = DrillStrokes(board, sizes);
  const View view = ViewAround({CopperStrokes(board, sizes)}, kGerbvDpi);
  const Image image = RenderWithGerbv(dir.File("out.drl"), view, dir.File("drl.png"));
  EXPECT_EQ(StrokeMismatches(image, view, holes), "");
}

// ---- the content of a Gerber file --------------------------------------------

// A draw or a flash in millimetres with the diameter of its round aperture.
struct GerberObject {
  char op;  // 'D' draw, 'F' flash
  double diameter, x0, y0, x, y;
};

struct GerberReader {
  double scale = 1;  // millimetres per unit
  double divisor = 1e6;
  std::vector<std::pair<int, double>> apertures;
  double diameter = 0;
  double x = 0, y = 0;
  std::vector<GerberObject> objects;

  void Extended(const std::string& command) {
    if (command.rfind("FSLA", 0) == 0 && command.size() >= 10) {
      divisor = std::pow(10.0, command[6] - '0');
    } else if (command == "MOIN") {
      scale = 25.4;
    } else if (command == "MOMM") {
      scale = 1;
    } else if (command.rfind("ADD", 0) == 0) {
      const std::size_t comma = command.find("C,");
      ASSERT_NE(comma, std::string::npos) << command;
      apertures.push_back(
          {std::stoi(command.substr(3, comma - 3)), std::stod(command.substr(comma + 2)) * scale});
    }
  }
  // The value after `letter` in a word, or `keep` when it has none.
  double Coordinate(const std::string& word, char letter, double keep) const {
    const std::size_t at = word.find(letter);
    if (at == std::string::npos) return keep;
    return std::stod(word.substr(at + 1)) / divisor * scale;
  }
  void Word(std::string word) {
    if (word.rfind("G04", 0) == 0 || word == "M02") return;
    for (const char* prefix : {"G54", "G01"}) {
      if (word.rfind(prefix, 0) == 0) word = word.substr(3);
    }
    if (word.empty()) return;
    const std::size_t d = word.find('D');
    ASSERT_NE(d, std::string::npos) << word;
    const int code = std::stoi(word.substr(d + 1));
    if (code >= 10) {
      for (const auto& [number, size] : apertures) {
        if (number == code) diameter = size;
      }
      return;
    }
    const double nx = Coordinate(word, 'X', x), ny = Coordinate(word, 'Y', y);
    if (code == 1) objects.push_back({'D', diameter, x, y, nx, ny});
    if (code == 3) objects.push_back({'F', diameter, nx, ny, nx, ny});
    x = nx;
    y = ny;
  }
  void Read(const std::string& text) {
    std::string clean;
    for (char c : text) {
      if (!std::isspace(static_cast<unsigned char>(c))) clean += c;
    }
    for (std::size_t i = 0; i < clean.size();) {
      if (clean[i] == '%') {
        const std::size_t end = clean.find('%', i + 1);
        std::string block = clean.substr(i + 1, end - i - 1);
        if (!block.empty() && block.back() == '*') block.pop_back();
        Extended(block);
        i = end + 1;
      } else {
        const std::size_t end = clean.find('*', i);
        Word(clean.substr(i, end - i));
        i = end + 1;
      }
    }
  }
};

std::vector<GerberObject> ReadGerber(const std::string& path) {
  GerberReader reader;
  reader.Read(ReadFileBytes(path));
  return reader.objects;
}

// gerbv writes inches with six decimals and apertures with four.
void ExpectSameContent(const std::vector<GerberObject>& ours,
                       const std::vector<GerberObject>& back) {
  ASSERT_EQ(ours.size(), back.size());
  for (std::size_t i = 0; i < ours.size(); ++i) {
    SCOPED_TRACE("object " + std::to_string(i));
    EXPECT_EQ(ours[i].op, back[i].op);
    EXPECT_NEAR(ours[i].diameter, back[i].diameter, 0.0013);
    EXPECT_NEAR(ours[i].x0, back[i].x0, 1e-4);
    EXPECT_NEAR(ours[i].y0, back[i].y0, 1e-4);
    EXPECT_NEAR(ours[i].x, back[i].x, 1e-4);
    EXPECT_NEAR(ours[i].y, back[i].y, 1e-4);
  }
}

TEST_P(ExportReaders, GerbvRoundTripKeepsTheContent) {
  Export("gerber", "out.GTL");
  for (const char* name : {"out.GTL", "out.GTO"}) {
    SCOPED_TRACE(name);
    const std::vector<GerberObject> ours = ReadGerber(dir.File(name));
    // The objects are those of the board: a draw per track or outline edge,
    // a flash per pad.
    const std::size_t expected = std::string(name) == "out.GTL"
                                     ? board.connections.size() + PaddedPoints(board, sizes).size()
                                     : SilkscreenStrokes(board, sizes).size();
    EXPECT_EQ(ours.size(), expected);
    // gerbv (2.9.6) aborts with a double free when it exports a picture
    // with nothing in it; an empty layer has no content to keep.
    if (ours.empty()) continue;
    const std::string back = dir.File(std::string(name) + ".back");
    const ReplayRun run =
        RunProgram({"/usr/bin/env", "gerbv", "-x", "rs274x", "-o", back, dir.File(name)}, "",
                   dir.path(), kReaderSeconds);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ExpectSameContent(ours, ReadGerber(back));
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ExportReaders, ::testing::ValuesIn(Fixtures()),
                         [](const auto& info) { return info.param.name; });

// ---- the SVG and the PNG -----------------------------------------------------

TEST(ExportPictures, SvgRendersToThePictureOfThePngExport) {
  struct Case {
    BoardFixture board;
    int dpi;
  };
  // Short tracks between pads, which the PNG leaves out as the pads hide
  // them, and one that shows between pads further apart.
  const BoardFixture dense = {"Dense",
                              {{1, 0, 0}, {2, 10, 0}, {3, 20, 5}, {4, 30, 5}, {5, 120, 5}},
                              {{1, 2}, {2, 3}, {3, 4}, {4, 5}},
                              {},
                              {"--pads", "all", "--dpi", "400"},
                              ""};
  const Case cases[] = {
      {Junctions("Pictures", {}), 300},
      {Junctions("Pictures", {"--light", "--dpi", "200"}), 200},
      {Junctions("Pictures", {"--pads", "all", "--track-mm", "0.5", "--dpi", "150"}), 150},
      {dense, 400}};
  for (const Case& c : cases) {
    TempDir dir;
    WriteFileBytes(dir.File("P.CUP"), CupText(c.board));
    for (const char* format : {"svg", "png"}) {
      std::vector<std::string> args = {format, dir.File("P.CUP")};
      args.insert(args.end(), c.board.options.begin(), c.board.options.end());
      const ExportRun run = RunExport(args);
      ASSERT_EQ(run.status, 0) << run.err;
    }
    const std::string dpi = std::to_string(c.dpi);
    const ReplayRun run = RunProgram({"/usr/bin/env", "rsvg-convert", "--dpi-x", dpi, "--dpi-y",
                                      dpi, "-o", dir.File("rsvg.png"), dir.File("P.svg")},
                                     "", dir.path(), kReaderSeconds);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Image ours = ReadImage(dir.File("P.png"));
    const Image theirs = ReadImage(dir.File("rsvg.png"));
    EXPECT_EQ(PictureMismatches(ours, theirs, 1), "") << "dpi " << c.dpi;
  }
}

}  // namespace
