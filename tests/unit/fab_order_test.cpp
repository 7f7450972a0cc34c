// The fab order (cuprex --export fab) judged by outside readers, on a table
// of fixture boards: Python's zipfile unpacks it; gerbv renders every layer
// without a warning, each where the board says (copper, mask openings,
// silkscreen, edge and holes, computed here from the fixture); the tracespace
// readers (tests/fab/read-order.mjs) parse every member, tell its layer from
// its name as the layer its .FileFunction gives, and pcb-stackup makes a
// board whose outline is the edge; the job file is JSON with the fields of
// the job format and lists every other member.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export_test_support.h"
#include "replay_harness.h"

namespace {

using namespace export_test;

// The board's settings as the fixture writes them in its VYROBA, and as this
// test computes the made board from them.
struct Made {
  double unitMm = 0.0254;
  double trackMm = 0.25;
  double padMm = 1.6;
  double drillMm = 0.8;
  double maskMm = 0.05;
  double marginMm = 2;
  std::string pads = "KONCE";  // or OZNACENE
  bool bottom = false;
  bool plated = false;
  bool edgeGroup = false;  // OKRAJ names the group "Okraj"
};

struct FabFixture {
  std::string name;
  std::vector<WorldPoint> points;  // in the group "Skupina"
  std::vector<std::pair<int, int>> connections;
  std::vector<std::vector<WorldVertex>> outlines;      // silkscreen, in "Skupina"
  std::vector<std::vector<WorldVertex>> edgeOutlines;  // in the group "Okraj"
  Made made;                                           // as the export makes the board
  std::vector<int> marked;                             // points marked as pads
  std::vector<std::string> options;
  Made file = {};  // as the file says, where the options change it (else `made`)
  bool optionsChange = false;
};

void PrintTo(const FabFixture& f, std::ostream* out) { *out << f.name; }

std::string Mm(double value) {
  std::ostringstream text;
  text.precision(9);
  text << value;
  return text.str();
}

std::string OutlinesText(const std::vector<std::vector<WorldVertex>>& outlines) {
  std::string text;
  for (const auto& outline : outlines) {
    text += "   <OBRYS>\r\n";
    for (const WorldVertex& v : outline)
      text += "   " + Coordinate(v.x) + "," + Coordinate(v.y) + ";";
    text += "\r\n   </OBRYS>\r\n";
  }
  return text;
}

std::string SettingsText(const FabFixture& f) {
  const Made& m = f.optionsChange ? f.file : f.made;
  std::string text =
      " <VYROBA>\r\n  <JEDNOTKA>" + Mm(m.unitMm) + "</JEDNOTKA>\r\n  <SPOJ>" + Mm(m.trackMm) +
      "</SPOJ>\r\n  <PLOSKA>" + Mm(m.padMm) + "</PLOSKA>\r\n  <VRTANI>" + Mm(m.drillMm) +
      "</VRTANI>\r\n  <IZOLACE>0.2</IZOLACE>\r\n  <OKRAJODSTUP>0.3</OKRAJODSTUP>\r\n" +
      "  <OKRAJ>" + (m.edgeGroup ? "Okraj" : "") + "</OKRAJ>\r\n  <OKRAJNAVIC>" + Mm(m.marginMm) +
      "</OKRAJNAVIC>\r\n  <MASKA>" + Mm(m.maskMm) + "</MASKA>\r\n  <PLOSKY>" + m.pads +
      "</PLOSKY>\r\n";
  if (!f.marked.empty()) {
    text += "  <OZNACENE>\r\n";
    for (int number : f.marked) {
      const WorldPoint& p = PointNumbered(f, number);
      text += "   " + Coordinate(p.x) + "," + Coordinate(p.y) + ";\r\n";
    }
    text += "  </OZNACENE>\r\n";
  }
  return text + "  <STRANA>" + (m.bottom ? "DOLNI" : "HORNI") + "</STRANA>\r\n  <PROKOVENI>" +
         (m.plated ? "ANO" : "NE") + "</PROKOVENI>\r\n </VYROBA>\r\n";
}

std::string FabCupText(const FabFixture& f) {
  std::string text = "<CUPREX>\r\n <NAZEV>" + f.name + "</NAZEV>\r\n" + SettingsText(f);
  text += " <SKUPINA>\r\n  <NAZEV>Skupina</NAZEV>\r\n  <BODY>\r\n";
  for (const WorldPoint& p : f.points) {
    text +=
        "   " + std::to_string(p.number) + ":" + Coordinate(p.x) + "," + Coordinate(p.y) + ";\r\n";
  }
  text += "  </BODY>\r\n" + OutlinesText(f.outlines) + " </SKUPINA>\r\n";
  text += " <SKUPINA>\r\n  <NAZEV>Okraj</NAZEV>\r\n  <BODY>\r\n  </BODY>\r\n" +
          OutlinesText(f.edgeOutlines) + " </SKUPINA>\r\n <SPOJE>\r\n";
  for (const auto& [a, b] : f.connections) {
    text += "  " + std::to_string(a) + ":" + std::to_string(b) + ";\r\n";
  }
  return text + " </SPOJE>\r\n</CUPREX>\r\n";
}

// ---- the made board, computed from the fixture -------------------------------

struct Xy {
  double x, y;
  bool operator<(const Xy& o) const { return x != o.x ? x < o.x : y < o.y; }
};

struct Expected {
  std::vector<Xy> pads;  // one per place
  std::vector<Stroke> tracks;
  std::vector<std::vector<Xy>> edgeRings;  // the outer one first
  std::vector<std::vector<Xy>> silkscreen;
  double left = 0, bottom = 0, right = 0, top = 0;  // the outer edge's box, before the shift
};

Xy MadeXy(double x, double y, const Made& m) { return {x * m.unitMm, -y * m.unitMm}; }

double Area(const std::vector<Xy>& ring) {
  double twice = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Xy& p = ring[i];
    const Xy& q = ring[(i + 1) % ring.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice) / 2;
}

void EdgeOf(const FabFixture& f, Expected& e) {
  const Made& m = f.made;
  if (m.edgeGroup) {
    for (const auto& outline : f.edgeOutlines) {
      std::vector<Xy> ring;
      for (const WorldVertex& v : outline) ring.push_back(MadeXy(v.x, v.y, m));
      if (ring.size() >= 3 && Area(ring) > 0) e.edgeRings.push_back(ring);
    }
    // The largest first (only one ring is the largest here).
    std::sort(e.edgeRings.begin(), e.edgeRings.end(),
              [](const auto& a, const auto& b) { return Area(a) > Area(b); });
  }
  if (e.edgeRings.empty()) {
    double l = 1e300, b = 1e300, r = -1e300, t = -1e300;
    auto cover = [&](double x, double y, double radius) {
      l = std::min(l, x - radius), r = std::max(r, x + radius);
      b = std::min(b, y - radius), t = std::max(t, y + radius);
    };
    for (const Stroke& s : e.tracks) {
      cover(s.ax, s.ay, s.radius);
      cover(s.bx, s.by, s.radius);
    }
    for (const Xy& p : e.pads) cover(p.x, p.y, m.padMm / 2);
    l -= m.marginMm, b -= m.marginMm, r += m.marginMm, t += m.marginMm;
    e.edgeRings.push_back({{l, b}, {r, b}, {r, t}, {l, t}});
  }
  const std::vector<Xy>& outer = e.edgeRings.front();
  e.left = e.right = outer[0].x;
  e.bottom = e.top = outer[0].y;
  for (const Xy& v : outer) {
    e.left = std::min(e.left, v.x), e.right = std::max(e.right, v.x);
    e.bottom = std::min(e.bottom, v.y), e.top = std::max(e.top, v.y);
  }
}

Expected ExpectedBoard(const FabFixture& f) {
  const Made& m = f.made;
  Expected e;
  std::map<int, int> ends;
  for (const auto& [a, b] : f.connections) {
    ++ends[a];
    ++ends[b];
    const WorldPoint& p = PointNumbered(f, a);
    const WorldPoint& q = PointNumbered(f, b);
    const Xy pa = MadeXy(p.x, p.y, m), pb = MadeXy(q.x, q.y, m);
    e.tracks.push_back({pa.x, pa.y, pb.x, pb.y, m.trackMm / 2});
  }
  std::set<Xy> places;
  for (const WorldPoint& p : f.points) {
    const bool marked = std::count(f.marked.begin(), f.marked.end(), p.number) > 0;
    const bool pad = m.pads == "OZNACENE" ? marked : ends[p.number] != 2;
    if (pad && places.insert(MadeXy(p.x, p.y, m)).second) e.pads.push_back(MadeXy(p.x, p.y, m));
  }
  for (const auto& outline : f.outlines) {
    std::vector<Xy> ring;
    for (const WorldVertex& v : outline) ring.push_back(MadeXy(v.x, v.y, m));
    e.silkscreen.push_back(ring);
  }
  if (!m.edgeGroup) {  // then the edge group's outlines are silkscreen like any other
    for (const auto& outline : f.edgeOutlines) {
      std::vector<Xy> ring;
      for (const WorldVertex& v : outline) ring.push_back(MadeXy(v.x, v.y, m));
      e.silkscreen.push_back(ring);
    }
  }
  EdgeOf(f, e);
  return e;
}

// Strokes moved by the order's origin, the edge's lower-left corner.
struct Layers {
  std::vector<Stroke> copper, mask, silkscreen, edge, drill;
};

void RingStrokes(const std::vector<Xy>& ring, double radius, double dx, double dy,
                 std::vector<Stroke>& out) {
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Xy& p = ring[i];
    const Xy& q = ring[(i + 1) % ring.size()];
    out.push_back({p.x + dx, p.y + dy, q.x + dx, q.y + dy, radius});
  }
}

Layers LayersOf(const FabFixture& f, const Expected& e) {
  const Made& m = f.made;
  const double dx = -e.left, dy = -e.bottom;
  Layers l;
  for (const Stroke& s : e.tracks) {
    l.copper.push_back({s.ax + dx, s.ay + dy, s.bx + dx, s.by + dy, s.radius});
  }
  for (const Xy& p : e.pads) {
    const double x = p.x + dx, y = p.y + dy;
    l.copper.push_back({x, y, x, y, m.padMm / 2});
    l.mask.push_back({x, y, x, y, m.padMm / 2 + m.maskMm});
    l.drill.push_back({x, y, x, y, m.drillMm / 2});
  }
  for (const auto& ring : e.silkscreen) {
    RingStrokes(ring, std::min(0.15, m.trackMm) / 2, dx, dy, l.silkscreen);
  }
  for (const auto& ring : e.edgeRings) RingStrokes(ring, 0.05, dx, dy, l.edge);
  return l;
}

// ---- the fixtures ------------------------------------------------------------

// A T-junction (point 1, three ends: a pad), a chain through point 5 (two
// ends: none), a lone point 8 (a pad); nothing symmetric.
FabFixture Derived(std::string name, Made made = {}) {
  return {
      std::move(name),
      {{1, 0, 0}, {2, 120, 0}, {3, 0, -90}, {4, -60, 0}, {5, 120, 80}, {6, 200, 80}, {8, 60, -60}},
      {{1, 2}, {1, 3}, {1, 4}, {2, 5}, {5, 6}},
      {{{150, -100}, {220, -100}, {185, -40}}},
      {},
      made,
      {},
      {}};
}

std::vector<FabFixture> Fixtures() {
  Made edge;
  edge.edgeGroup = true;
  edge.plated = true;
  FabFixture withEdge = Derived("EdgeGroup", edge);
  // The outer edge is the larger rectangle, whichever comes first; the
  // small one is a cut-out; a two-vertex outline of the group encloses
  // nothing and is no part of the edge.
  withEdge.edgeOutlines = {{{-40, -20}, {20, -20}, {20, 20}, {-40, 20}},
                           {{-150, -200}, {300, -200}, {300, 150}, {-150, 150}},
                           {{0, 100}, {50, 100}}};

  Made marked;
  marked.pads = "OZNACENE";
  marked.bottom = true;
  marked.trackMm = 0.4;
  marked.padMm = 2;
  marked.drillMm = 1;
  marked.maskMm = 0.1;
  FabFixture markedPads = Derived("MarkedPads", marked);
  markedPads.marked = {2, 5, 8};

  Made wide;
  wide.marginMm = 3.5;
  wide.unitMm = 0.0508;
  FabFixture stacked = {"TwoPointsAtOnePlace",
                        {{1, 0, 0}, {2, 100, 0}, {3, 100, 50}, {4, 100, 50}, {5, 30, 70}},
                        {{1, 2}, {2, 3}, {4, 5}},
                        {{{-20, -20}, {150, -20}, {150, 100}, {-20, 100}}},
                        {},
                        wide,
                        {},
                        {}};

  // 85,000 mils (2159 mm) to the right of the world's origin and 40,000
  // below: beyond what 32-bit readers take in world coordinates.
  FabFixture far = Derived("FarFromOrigin");
  for (WorldPoint& p : far.points) p.x += 85000, p.y += 40000;
  for (auto& outline : far.outlines) {
    for (WorldVertex& v : outline) v.x += 85000, v.y += 40000;
  }

  FabFixture bare = Derived("NoOutlines");
  bare.outlines.clear();

  // The command line over the board's settings.
  FabFixture overridden = Derived("Overridden", edge);
  overridden.edgeOutlines = withEdge.edgeOutlines;  // the other way round: the outer first
  std::reverse(overridden.edgeOutlines.begin(), overridden.edgeOutlines.end());
  overridden.file = overridden.made;
  overridden.optionsChange = true;
  overridden.made.padMm = 2.2;
  overridden.made.maskMm = 0.15;
  overridden.made.bottom = true;
  overridden.options = {"--pad-mm", "2.2", "--mask-mm", "0.15", "--side", "bottom"};
  return {Derived("AroundTheCopper"), withEdge, markedPads, stacked, far, bare, overridden};
}

// ---- the readers -------------------------------------------------------------

std::map<std::string, std::string> Unzipped(const TempDir& dir, const std::string& zip) {
  const std::string out = dir.File("unzipped");
  const ReplayRun run = RunProgram({"/usr/bin/env", "python3", "-m", "zipfile", "-e", zip, out}, "",
                                   dir.path(), kReaderSeconds);
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> members;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    members[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
  }
  return members;
}

std::vector<std::vector<std::string>> ReadOrderLines(const std::string& zip) {
  const std::string script = std::string(CUPREX_SOURCE_DIR) + "/tests/fab/read-order.mjs";
  const std::string modules = std::string(CUPREX_SOURCE_DIR) + "/tests/fab/node_modules";
  EXPECT_TRUE(std::filesystem::exists(modules))
      << modules << " is missing: make unit installs the readers (npm ci --prefix tests/fab)";
  const ReplayRun run = RunProgram({"/usr/bin/env", "node", script, zip}, "", "/", kReaderSeconds);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::vector<std::string>> lines;
  std::istringstream text(run.out);
  for (std::string line; std::getline(text, line);) {
    std::vector<std::string> words;
    std::istringstream fields(line);
    for (std::string word; std::getline(fields, word, '\t');) words.push_back(word);
    lines.push_back(words);
  }
  return lines;
}

// The value of the file's .FileFunction attribute.
std::string FileFunctionOf(const std::string& text) {
  const std::string key = "TF.FileFunction,";
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return "";
  const std::size_t end = text.find_first_of("*\n", at);
  return text.substr(at + key.size(), end - at - key.size());
}

// The layer a .FileFunction names, in whats-that-gerber's words.
std::pair<std::string, std::string> LayerOfFunction(const std::string& function) {
  const std::string kind = function.substr(0, function.find(','));
  const std::string side = function.ends_with(",Top")   ? "top"
                           : function.ends_with(",Bot") ? "bottom"
                                                        : "all";
  if (kind == "Copper") return {"copper", side};
  if (kind == "Soldermask") return {"soldermask", side};
  if (kind == "Legend") return {"silkscreen", side};
  if (kind == "Profile") return {"outline", "all"};
  if (kind == "Plated" || kind == "NonPlated") return {"drill", "all"};
  return {"?", "?"};
}

std::vector<std::pair<double, double>> DrillHits(const std::string& text) {
  std::vector<std::pair<double, double>> hits;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 2 || line[0] != 'X') continue;
    const std::size_t y = line.find('Y');
    hits.push_back({std::stod(line.substr(1, y - 1)), std::stod(line.substr(y + 1))});
  }
  return hits;
}

class FabOrder : public ::testing::TestWithParam<FabFixture> {
 protected:
  void SetUp() override {
    fixture = GetParam();
    expected = ExpectedBoard(fixture);
    layers = LayersOf(fixture, expected);
    WriteFileBytes(dir.File("BOARD.CUP"), FabCupText(fixture));
    std::vector<std::string> args = {"fab", dir.File("BOARD.CUP"), "-o", dir.File("order.zip")};
    args.insert(args.end(), fixture.options.begin(), fixture.options.end());
    const ExportRun run = RunExport(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    members = Unzipped(dir, dir.File("order.zip"));
  }
  std::string Member(const std::string& extension) { return "BOARD" + extension; }

  TempDir dir;
  FabFixture fixture;
  Expected expected;
  Layers layers;
  std::map<std::string, std::string> members;
};

TEST_P(FabOrder, HoldsExactlyTheFilesOfTheOrder) {
  const bool bottom = fixture.made.bottom;
  std::set<std::string> names = {Member(bottom ? ".gbl" : ".gtl"), Member(bottom ? ".gbs" : ".gts"),
                                 Member(".gm1"), Member(".drl"), Member(".gbrjob")};
  if (!layers.silkscreen.empty()) names.insert(Member(".gto"));
  std::set<std::string> got;
  for (const auto& [name, bytes] : members) got.insert(name);
  EXPECT_EQ(got, names);
}

TEST_P(FabOrder, GerbvDrawsEveryLayerWhereTheBoardSays) {
  const bool bottom = fixture.made.bottom;
  const View view = ViewAround({layers.copper, layers.edge, layers.silkscreen, layers.mask}, 1000);
  const std::pair<std::string, const std::vector<Stroke>*> files[] = {
      {Member(bottom ? ".gbl" : ".gtl"), &layers.copper},
      {Member(bottom ? ".gbs" : ".gts"), &layers.mask},
      {Member(".gto"), &layers.silkscreen},
      {Member(".gm1"), &layers.edge},
      {Member(".drl"), &layers.drill},
  };
  for (const auto& [name, strokes] : files) {
    SCOPED_TRACE(name);
    if (strokes->empty() && name.ends_with(".gto")) continue;  // no silkscreen: no file
    const std::string path = dir.File("unzipped/" + name);
    const Image image = RenderWithGerbv(path, view, dir.File(name + ".png"));
    EXPECT_EQ(StrokeMismatches(image, view, *strokes), "");
  }
}

TEST_P(FabOrder, DrillsOneHoleAtEveryPaddedPlace) {
  const std::string drill = members[Member(".drl")];
  const auto hits = DrillHits(drill);
  std::set<std::pair<double, double>> places(hits.begin(), hits.end());
  EXPECT_EQ(places.size(), hits.size()) << "two hits at one place";
  EXPECT_EQ(hits.size(), expected.pads.size());
  EXPECT_NE(drill.find(fixture.made.plated ? "TF.FileFunction,Plated,1,1,PTH"
                                           : "TF.FileFunction,NonPlated,1,1,NPTH"),
            std::string::npos);
}

TEST_P(FabOrder, TracespaceReadsEveryFileAndPcbStackupMakesTheBoardOfTheEdge) {
  std::set<std::string> read;
  bool board = false;
  for (const auto& line : ReadOrderLines(dir.File("order.zip"))) {
    ASSERT_FALSE(line.empty());
    if (line[0] == "problem") {
      // T0 ends the last tool's use, as Excellon has it (KiCad writes it
      // too); the tracespace plotter takes it for a tool of its own.
      EXPECT_TRUE(line[1].ends_with(".drl") && line[2].ends_with("tool 0 is not defined"))
          << line[1] << ": " << line[2];
    } else if (line[0] == "member") {
      ASSERT_EQ(line.size(), 8u);
      SCOPED_TRACE(line[1]);
      read.insert(line[1]);
      EXPECT_EQ(line[6], "0") << "parse errors";
      EXPECT_EQ(line[7], "ok") << "gerber-to-svg";
      EXPECT_NE(line[4], "0") << "no objects read";
      // The layer by the name's extension is the layer its attribute gives.
      const auto [type, side] = LayerOfFunction(FileFunctionOf(members[line[1]]));
      EXPECT_EQ(line[2], type);
      EXPECT_EQ(line[3], side);
    } else if (line[0] == "board") {
      ASSERT_EQ(line.size(), 8u);
      board = true;
      // The stackup's board is the outer edge, its lower-left corner at (0, 0):
      // micrometres, the edge's line of 0.1 mm around it.
      const double width = (expected.right - expected.left) * 1000;
      const double height = (expected.top - expected.bottom) * 1000;
      EXPECT_NEAR(std::stod(line[1]), 0, 51);
      EXPECT_NEAR(std::stod(line[2]), 0, 51);
      EXPECT_NEAR(std::stod(line[3]), width, 101);
      EXPECT_NEAR(std::stod(line[4]), height, 101);
      EXPECT_EQ(line[5], "mm");
      EXPECT_EQ(line[6], "true") << "the outline clips the board";
      EXPECT_EQ(line[7], "true") << "an outline layer was found";
    }
  }
  std::set<std::string> gerbers;
  for (const auto& [name, bytes] : members) {
    if (!name.ends_with(".gbrjob")) gerbers.insert(name);
  }
  EXPECT_EQ(read, gerbers);
  EXPECT_TRUE(board);
}

TEST_P(FabOrder, TheJobFileIsJsonListingEveryOtherFile) {
  std::map<std::string, std::string> job;
  std::map<std::string, std::pair<std::string, std::string>> listed;
  for (const auto& line : ReadOrderLines(dir.File("order.zip"))) {
    if (line[0] == "job") job[line[1]] = line.size() > 2 ? line[2] : "";
    if (line[0] == "jobfile") listed[line[1]] = {line[2], line[3]};
  }
  EXPECT_EQ(job.count("invalid"), 0u) << job["invalid"];
  EXPECT_EQ(job["Vendor"], "cuprex");
  EXPECT_EQ(job["Application"], "cuprex");
  EXPECT_FALSE(job["Version"].empty());
  // ISO 8601 with the zone: 2027-01-02T18:32:01+00:00.
  EXPECT_EQ(job["CreationDate"].size(), 25u) << job["CreationDate"];
  EXPECT_EQ(job["CreationDate"][10], 'T');
  EXPECT_EQ(job["Name"], fixture.name);
  EXPECT_NEAR(std::stod(job["SizeX"]), expected.right - expected.left, 1e-6);
  EXPECT_NEAR(std::stod(job["SizeY"]), expected.top - expected.bottom, 1e-6);
  EXPECT_EQ(job["LayerNumber"], "1");
  EXPECT_FALSE(job["Finish"].empty());
  std::set<std::string> others;
  for (const auto& [name, bytes] : members) {
    if (name.ends_with(".gbrjob")) continue;
    others.insert(name);
    SCOPED_TRACE(name);
    ASSERT_EQ(listed.count(name), 1u);
    EXPECT_EQ(listed[name].first, FileFunctionOf(bytes));
    EXPECT_EQ(listed[name].second,
              name.ends_with(".gts") || name.ends_with(".gbs") ? "Negative" : "Positive");
  }
  EXPECT_EQ(listed.size(), others.size());
}

// Each Gerber file names its part, that the files share their coordinates,
// when and by what it was made; the copper names the net of every object.
TEST_P(FabOrder, EveryGerberFileCarriesTheAttributesOfAnOrder) {
  for (const auto& [name, text] : members) {
    if (name.ends_with(".gbrjob") || name.ends_with(".drl")) continue;
    SCOPED_TRACE(name);
    for (const char* attribute :
         {"G04 #@! TF.FileFunction,", "G04 #@! TF.FilePolarity,", "G04 #@! TF.Part,Single*",
          "G04 #@! TF.SameCoordinates*", "G04 #@! TF.CreationDate,",
          "G04 #@! TF.GenerationSoftware,cuprex,cuprex,"}) {
      EXPECT_NE(text.find(attribute), std::string::npos) << attribute;
    }
  }
  // Every draw and flash of the copper stands under a net's name.
  const std::string copper = members[Member(fixture.made.bottom ? ".gbl" : ".gtl")];
  std::istringstream lines(copper);
  bool named = false;
  int objects = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("G04 #@! TO.N,N", 0) == 0) named = true;
    if (line == "G04 #@! TD*") named = false;
    if (line.ends_with("D01*") || line.ends_with("D03*")) {
      ++objects;
      EXPECT_TRUE(named) << line;
    }
  }
  EXPECT_GT(objects, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FabOrder, ::testing::ValuesIn(Fixtures()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
