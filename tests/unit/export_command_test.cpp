// cuprex --export: where the files go, what a failure says, the options and
// their errors, the exactness of the coordinates.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "export/board_geometry.h"
#include "export/export_options.h"
#include "export_test_support.h"
#include "replay_harness.h"

namespace {

using namespace export_test;

// These tests run the export on boards in a temporary directory and check the exit status, the
// text on both output streams and the exact set of files left behind. Status 0 comes with silence,
// 1 with one line naming the file that failed, and 2 with a usage problem and a pointer to the
// help. Listing the directory after each run is what exposes a stray temporary file or an output
// that should not exist. Option parsing and the conversion of coordinates are also tested
// directly, without a run.
std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Every test starts with B.CUP as the directory's one file. Written() leaves that name out, so
// what it returns is whatever the export, or the test itself, has added.
class ExportCommand : public ::testing::Test {
 protected:
  void SetUp() override { WriteFileBytes(dir.File("B.CUP"), kOneConnection); }
  // The files of the directory besides the board.
  std::set<std::string> Written() {
    std::set<std::string> names = FilesIn(dir.path());
    names.erase("B.CUP");
    return names;
  }
  TempDir dir;
};

TEST_F(ExportCommand, FilesLieBesideTheBoardOrWhereOSays) {
  struct Case {
    std::vector<std::string> args;  // after the board file; "@" stands for the directory
    std::vector<std::pair<std::string, std::string>> files;  // name, how it begins
  };
  // Without -o the outputs take the board's name and the format's extension. For Gerber, an -o
  // name without an extension is a stem for all four files, while a copper extension is kept and
  // its letter case carried over: x.GTL brings x.GTS, x.GTO and x.GM1. The bottom side changes
  // copper and mask to gbl and gbs but leaves gto and gm1. The other formats use the -o name as it
  // stands, so "order" gets no .zip.
  const Case cases[] = {
      {{"gerber"},
       {{"B.gtl", "G04 cuprex copper"},
        {"B.gts", "G04 cuprex solder mask"},
        {"B.gto", "G04 cuprex silkscreen"},
        {"B.gm1", "G04 cuprex board edge"}}},
      {{"drill"}, {{"B.drl", "M48\n"}}},
      {{"svg"}, {{"B.svg", "<?xml"}}},
      {{"png"}, {{"B.png", "\x89PNG"}}},
      {{"fab"}, {{"B.zip", "PK\x03\x04"}}},
      {{"gerber", "-o", "@/out"},
       {{"out.gtl", "G04 cuprex copper"},
        {"out.gts", "G04"},
        {"out.gto", "G04"},
        {"out.gm1", "G04"}}},
      {{"gerber", "-o", "@/x.GTL"},
       {{"x.GTL", "G04 cuprex copper"}, {"x.GTS", "G04"}, {"x.GTO", "G04"}, {"x.GM1", "G04"}}},
      {{"gerber", "--side", "bottom", "-o", "@/x.gbl"},
       {{"x.gbl", "G04 cuprex copper"}, {"x.gbs", "G04"}, {"x.gto", "G04"}, {"x.gm1", "G04"}}},
      {{"fab", "-o", "@/order"}, {{"order", "PK\x03\x04"}}},
      {{"drill", "-o", "@/holes.xln"}, {{"holes.xln", "M48\n"}}},
      {{"svg", "--light", "-o", "@/picture"}, {{"picture", "<?xml"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args.back() : ""));
    std::vector<std::string> args = {c.args[0], dir.File("B.CUP")};
    for (std::size_t i = 1; i < c.args.size(); ++i) {
      // "@/out" becomes the directory's path followed by "/out".
      args.push_back(c.args[i][0] == '@' ? dir.path() + c.args[i].substr(1) : c.args[i]);
    }
    const ExportRun run = RunExport(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    std::set<std::string> expected;
    for (const auto& [name, start] : c.files) {
      expected.insert(name);
      // A few opening bytes tell the formats apart: PK 3 4 starts a ZIP archive and M48 a drill
      // file's header. A file shorter than the expected start simply compares unequal.
      EXPECT_EQ(ReadFileBytes(dir.File(name)).substr(0, start.size()), start) << name;
    }
    EXPECT_EQ(Written(), expected);  // nothing else, no temporary file
    // The directory is emptied for the next case, whose expected set lists only its own files.
    // Written() returns a separate set, so removing files does not disturb the loop.
    for (const std::string& name : Written()) std::filesystem::remove(dir.File(name));
  }
}

TEST_F(ExportCommand, FailuresAreOneLineNamingTheFileAndLeaveNoTemporaryFile) {
  // A file cannot replace a directory, so these two names make an export fail at its last step.
  // B.gto is the third Gerber output, which puts that failure after two files are complete.
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("taken.svg")));
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("B.gto")));
  struct Case {
    std::vector<std::string> args;
    std::string names;           // the file the line names
    std::string reason;          // and the reason it gives
    std::set<std::string> left;  // what the directory holds afterwards
  };
  const Case cases[] = {
      {{"svg", dir.File("GONE.CUP")}, dir.File("GONE.CUP"), "neexistuje", {}},
      {{"png", dir.File("B.CUP"), "-o", dir.File("no/such/dir.png")},
       dir.File("no/such/dir.png"),
       "neexistuje",
       {}},
      {{"svg", dir.File("B.CUP"), "-o", dir.File("taken.svg")},
       dir.File("taken.svg"),
       "adresar",
       {}},
      // The copper and its mask are written, the silkscreen cannot replace a directory.
      {{"gerber", dir.File("B.CUP")}, dir.File("B.gto"), "adresar", {"B.gtl", "B.gts"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    const ExportRun run = RunExport(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_EQ(run.err.rfind("cuprex: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.names + ":"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    std::set<std::string> left = Written();
    // The two directories belong to the set-up and are present in every case, so they are taken
    // out before comparing.
    left.erase("taken.svg");
    left.erase("B.gto");
    EXPECT_EQ(left, c.left);
    // Files finished before the failure stay on disk; they are removed here so that the next case
    // starts without them.
    for (const std::string& name : c.left) std::filesystem::remove(dir.File(name));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("taken.svg")));
}

// Every file of the directory with its bytes (a link as "-> TARGET").
std::map<std::string, std::string> Contents(const std::string& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // The link test has to come first: is_regular_file follows links, so a link to a file would be
    // recorded with its target's bytes and a replaced link could go unnoticed.
    if (entry.is_symlink()) {
      contents[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      contents[name] = ReadFileBytes(entry.path().string());
    } else {
      contents[name] = "(other)";
    }
  }
  return contents;
}

// An output that names what the export reads, or what another of its
// outputs writes, however it is spelled, stops the export before anything
// is written.
TEST_F(ExportCommand, OutputsNeverWriteOverTheInputOrEachOther) {
  // The directory must exist for the path sub/../B.CUP to resolve.
  std::filesystem::create_directory(dir.File("sub"));
  WriteFileBytes(dir.File("X.gtl"), kOneConnection);  // a board saved under a Gerber name
  // A hard link has a name and path of its own, so comparing paths cannot show that it is the
  // board; only the identity of the file does.
  ASSERT_EQ(link(dir.File("B.CUP").c_str(), dir.File("hard.png").c_str()), 0);
  std::filesystem::create_symlink("B.CUP", dir.File("soft.drl"));
  WriteFileBytes(dir.File("out.gtl"), "old copper");
  // Copper and silkscreen have different names here but end in one file, which makes two outputs
  // of the same export collide.
  std::filesystem::create_symlink("out.gtl", dir.File("out.gto"));
  struct Case {
    std::vector<std::string> args;
    std::string named;  // the output the line names
  };
  // X.gtl needs no -o to collide, because the default copper name for that board is the board file
  // itself. For "out", the line names out.gto, the output that leads back to the file out.gtl
  // already claims.
  const Case cases[] = {
      {{"svg", dir.File("B.CUP"), "-o", dir.File("B.CUP")}, dir.File("B.CUP")},
      {{"svg", dir.File("B.CUP"), "-o", dir.File("sub/../B.CUP")}, dir.File("sub/../B.CUP")},
      {{"png", dir.File("B.CUP"), "-o", dir.File("hard.png")}, dir.File("hard.png")},
      {{"drill", dir.File("B.CUP"), "-o", dir.File("soft.drl")}, dir.File("soft.drl")},
      {{"gerber", dir.File("X.gtl")}, dir.File("X.gtl")},
      {{"gerber", dir.File("B.CUP"), "-o", dir.File("out")}, dir.File("out.gto")},
      {{"fab", dir.File("B.CUP"), "-o", dir.File("hard.png")}, dir.File("hard.png")},
  };
  // One snapshot serves all cases, since none of them may change a byte, a link or a name.
  const auto before = Contents(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const ExportRun run = RunExport(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    // The message repeats the output as it was typed, such as sub/../B.CUP, not the resolved path.
    EXPECT_EQ(run.err.rfind("cuprex: Nelze zapsat soubor " + c.named + ": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("nic nezapsano"), std::string::npos) << run.err;
    EXPECT_EQ(Contents(dir.path()), before);
  }
}

// A board read from a file that ends inside it may lack what the file lost.
TEST_F(ExportCommand, ABoardWhoseFileEndsInsideItIsRefused) {
  const std::string whole = kOneConnection;
  // The cut falls just before the connections, so the text lacks them and the closing tag of the
  // board.
  const std::string cut = whole.substr(0, whole.find(" <SPOJE>"));
  WriteFileBytes(dir.File("CUT.CUP"), cut);
  for (const char* format : {"gerber", "drill", "svg", "png"}) {
    SCOPED_TRACE(format);
    const ExportRun run = RunExport({format, dir.File("CUT.CUP")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("CUT.CUP: soubor konci uprostred desky"), std::string::npos) << run.err;
    EXPECT_EQ(Written(), std::set<std::string>{"CUT.CUP"});
  }
}

// What is not a regular file is never replaced: standard output, a FIFO
// and a device are written in place, a link's target is written and the
// link stays.
TEST_F(ExportCommand, OutputsThatAreNoRegularFileAreWrittenInPlace) {
  // Two ordinary exports provide the bytes that each of the unusual destinations below must
  // receive.
  ASSERT_EQ(RunExport({"svg", dir.File("B.CUP"), "-o", dir.File("plain.svg")}).status, 0);
  ASSERT_EQ(RunExport({"png", dir.File("B.CUP"), "-o", dir.File("plain.png")}).status, 0);
  const std::string svg = ReadFileBytes(dir.File("plain.svg"));
  const std::string png = ReadFileBytes(dir.File("plain.png"));

  const ExportRun toOut = RunExport({"png", dir.File("B.CUP"), "-o", "-"});
  EXPECT_EQ(toOut.status, 0) << toOut.err;
  // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary picture.
  EXPECT_TRUE(toOut.out == png) << "standard output holds the picture";

  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  std::string fromFifo;
  // The reader needs its own thread because opening a FIFO for writing blocks until some process
  // opens it for reading. Its read returns 0 once the writer has closed its end, and that ends the
  // loop.
  std::thread reader([&] {
    const int fd = open(dir.File("fifo").c_str(), O_RDONLY);
    char buffer[4096];
    for (ssize_t got; fd >= 0 && (got = read(fd, buffer, sizeof buffer)) > 0;) {
      fromFifo.append(buffer, static_cast<std::size_t>(got));
    }
    if (fd >= 0) close(fd);
  });
  const ExportRun toFifo = RunExport({"svg", dir.File("B.CUP"), "-o", dir.File("fifo")});
  // The thread appends to fromFifo, so it must have finished before the text is compared.
  reader.join();
  EXPECT_EQ(toFifo.status, 0) << toFifo.err;
  EXPECT_TRUE(fromFifo == svg);
  EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo")));

  WriteFileBytes(dir.File("real.svg"), "old");
  std::filesystem::create_directory(dir.File("sub"));
  // A relative target is resolved from the link's own directory, so ../real.svg seen from sub is
  // the real.svg beside the board.
  std::filesystem::create_symlink("../real.svg", dir.File("sub/link.svg"));
  // The target made.png does not exist yet; the export has to create it through the link.
  std::filesystem::create_symlink("made.png", dir.File("dangling.png"));
  EXPECT_EQ(RunExport({"svg", dir.File("B.CUP"), "-o", dir.File("sub/link.svg")}).status, 0);
  EXPECT_EQ(RunExport({"png", dir.File("B.CUP"), "-o", dir.File("dangling.png")}).status, 0);
  EXPECT_EQ(std::filesystem::read_symlink(dir.File("sub/link.svg")), "../real.svg");
  EXPECT_EQ(std::filesystem::read_symlink(dir.File("dangling.png")), "made.png");
  // The old content is replaced as a whole, yet in the target file and not at the link's name.
  EXPECT_TRUE(ReadFileBytes(dir.File("real.svg")) == svg);
  EXPECT_TRUE(ReadFileBytes(dir.File("made.png")) == png);
  EXPECT_EQ(Written(), (std::set<std::string>{"plain.svg", "plain.png", "fifo", "real.svg", "sub",
                                              "dangling.png", "made.png"}));
}

// A device that cannot take the file fails as a full disk does, and stays
// the device it was, named or behind a link.
TEST_F(ExportCommand, ADeviceThatRefusesTheBytesIsLeftAsItWas) {
  // On Linux every write to /dev/full fails with "no space left on device", which imitates a full
  // disk without filling one.
  std::filesystem::create_symlink("/dev/full", dir.File("full.png"));
  for (const std::string& output : {std::string("/dev/full"), dir.File("full.png")}) {
    for (const char* format : {"svg", "png"}) {
      SCOPED_TRACE(output + " " + format);
      const ExportRun run = RunExport({format, dir.File("B.CUP"), "-o", output});
      EXPECT_EQ(run.status, 1);
      // Through the link, the line names full.png as it was given, not the device behind it.
      EXPECT_EQ(run.err, "cuprex: Nelze zapsat soubor " + output + ": na disku neni misto\n");
      struct stat info;
      ASSERT_EQ(stat("/dev/full", &info), 0);
      // Had the export renamed a finished file over the path, a regular file would now stand where
      // the character device was.
      EXPECT_TRUE(S_ISCHR(info.st_mode));
    }
  }
  EXPECT_EQ(std::filesystem::read_symlink(dir.File("full.png")), "/dev/full");
  EXPECT_EQ(Written(), std::set<std::string>{"full.png"});
}

TEST_F(ExportCommand, ABoardBeyondWhatTheFilesHoldIsRefused) {
  // 400,000 mils are 10,160 mm, past Gerber's 9999.999999 mm; the picture of
  // a board of 300 mm at 9600 dpi would have 113,000 pixels a side.
  WriteFileBytes(dir.File("HUGE.CUP"),
                 "<CUPREX><SKUPINA><BODY>1:0,0; 2:400000,0;</BODY></SKUPINA>"
                 "<SPOJE>1:2;</SPOJE></CUPREX>\r\n");
  // 11,811 mils are 11.811 inches, or 299.9994 mm. At 9600 dpi that is about 113,386 pixels, at
  // the default 300 about 3,543, so the resolution alone decides whether this board is refused.
  WriteFileBytes(dir.File("WIDE.CUP"),
                 "<CUPREX><SKUPINA><BODY>1:0,0; 2:11811,0;</BODY></SKUPINA>"
                 "<SPOJE>1:2;</SPOJE></CUPREX>\r\n");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // The coordinate limit applies to the SVG as well as to Gerber, although SVG has no such number
  // format. The picture's limit is reported against the output, WIDE.png, while a point out of
  // range is reported against the board.
  const Case cases[] = {
      {{"gerber", dir.File("HUGE.CUP")}, "HUGE.CUP: bod 400000.00000,0.00000 lezi mimo rozsah"},
      {{"svg", dir.File("HUGE.CUP")}, "lezi mimo rozsah +-9999.999999 mm"},
      {{"png", dir.File("WIDE.CUP"), "--dpi", "9600"}, "WIDE.png: obrazek by mel"},
  };
  for (const Case& c : cases) {
    const ExportRun run = RunExport(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_EQ(Written(), (std::set<std::string>{"HUGE.CUP", "WIDE.CUP"}));
  // The same wide board at the default resolution is an ordinary picture.
  EXPECT_EQ(RunExport({"png", dir.File("WIDE.CUP")}).status, 0);
}

TEST_F(ExportCommand, UsageErrorsShowTheProblemAndWhereToLook) {
  const std::string board = dir.File("B.CUP");
  // Among the refused values, 0.0000001 mm is a tenth of a nanometre, finer than the whole
  // nanometres in which sizes are kept; 1e-3 uses an exponent; "." has no digit; --light takes no
  // value. In the last case each size is valid alone, but a 2 mm hole does not fit a 1.6 mm pad.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"svg"},
      {"pdf", board},
      {"svg", board, board},
      {"svg", board, "--bogus"},
      {"svg", board, "-o"},
      {"svg", board, "-o", ""},
      {"png", board, "--dpi", "0"},
      {"png", board, "--dpi", "12.5"},
      {"png", board, "--dpi", "9601"},
      {"gerber", board, "--track-mm", "-1"},
      {"gerber", board, "--track-mm", "0.0000001"},
      {"gerber", board, "--track-mm", "1e-3"},
      {"gerber", board, "--pad-mm", "101"},
      {"gerber", board, "--unit-mm", "."},
      {"gerber", board, "--pads", "some"},
      {"gerber", board, "--light=yes"},
      {"drill", board, "--drill-mm", "2", "--pad-mm", "1.6"},
  };
  for (const auto& args : cases) {
    std::string shown;
    // Brackets around each argument make an empty one visible in the trace.
    for (const std::string& arg : args) shown += " [" + arg + "]";
    SCOPED_TRACE(shown);
    const ExportRun run = RunExport(args);
    // Status 2 separates a wrong command line from an export that was tried and failed, which
    // gives 1.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("cuprex: ", 0), 0u) << run.err;
    EXPECT_EQ(LineCount(run.err), 2) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nZkuste 'cuprex --help'\n")) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(Written(), std::set<std::string>{});
}

TEST_F(ExportCommand, HelpPrintsTheUsageWithTheDefaults) {
  const ExportRun run = RunExport({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, ExportUsageText());
  // The comparison above only shows that the program prints its own text; these pieces check that
  // the text names the formats, the options and the defaults in parentheses.
  for (const char* named : {"gerber", "drill", "svg", "png", "--unit-mm X", "(0.0254", "(0.25)",
                            "(1.6)", "(0.8)", "ends|all|none", "(300)", "--light"}) {
    EXPECT_NE(run.out.find(named), std::string::npos) << named;
  }
}

TEST(ExportOptionsTest, OptionsTakeTheirValues) {
  struct Case {
    std::vector<std::string> args;
    ExportOptions expected;
  };
  // Each expected value starts from the default options with the input set, so a case states just
  // what its arguments change. The first case changes nothing, which also fixes Gerber as the
  // format a fresh ExportOptions holds.
  auto with = [](auto change) {
    ExportOptions o;
    o.input = "B.CUP";
    change(o);
    return o;
  };
  const Case cases[] = {
      {{"gerber", "B.CUP"}, with([](ExportOptions&) {})},
      {{"png", "B.CUP", "--dpi", "600", "--light"}, with([](ExportOptions& o) {
         o.format = ExportFormat::Png;
         o.dpi = 600;
         o.light = true;
       })},
      {{"--unit-mm=0.1", "drill", "--track-mm", "1", "B.CUP", "--pad-mm=.5", "--drill-mm", "0.25"},
       with([](ExportOptions& o) {
         o.format = ExportFormat::Drill;
         // The unit is kept in picometres and the sizes in nanometres: 0.1 mm is 100,000,000 pm, 1
         // mm is 1,000,000 nm, and .5 without a leading zero is 500,000 nm. The options of this
         // case also stand on both sides of the format and the file.
         o.unitPm = 100'000'000;
         o.trackNm = 1'000'000;
         o.padNm = 500'000;
         o.drillNm = 250'000;
       })},
      {{"svg", "B.CUP", "--unit-mm", "0.000000001", "--pads", "all", "-o", "x"},
       with([](ExportOptions& o) {
         o.format = ExportFormat::Svg;
         // 0.000000001 mm is exactly 1 pm, the smallest step the unit can express.
         o.unitPm = 1;
         o.pads = PadRule::All;
         o.output = "x";
       })},
      {{"gerber", "--pads", "none", "--", "-B.CUP"}, with([](ExportOptions& o) {
         // After "--" an argument is no longer read as an option, so a file name may begin with a
         // dash.
         o.input = "-B.CUP";
         o.pads = PadRule::None;
       })},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    // The parser takes char*, and the case's strings are const, so it gets pointers into this
    // copy. The copy must outlive argv and must not be changed once the pointers are taken.
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) argv.push_back(arg.data());
    ExportOptions got;
    std::string problem;
    ASSERT_EQ(ParseExportArguments(static_cast<int>(argv.size()), argv.data(), got, problem),
              ParseResult::Ok)
        << problem;
    EXPECT_EQ(got.format, c.expected.format);
    EXPECT_EQ(got.input, c.expected.input);
    EXPECT_EQ(got.output, c.expected.output);
    EXPECT_EQ(got.unitPm, c.expected.unitPm);
    EXPECT_EQ(got.trackNm, c.expected.trackNm);
    EXPECT_EQ(got.padNm, c.expected.padNm);
    EXPECT_EQ(got.drillNm, c.expected.drillNm);
    EXPECT_EQ(got.pads, c.expected.pads);
    EXPECT_EQ(got.dpi, c.expected.dpi);
    EXPECT_EQ(got.light, c.expected.light);
  }
}

// World coordinates to nanometres: the five decimals of the file, times the
// unit, halves away from zero, exactly.
TEST(ExportCoordinates, AreExactToTheNanometre) {
  struct Case {
    double world;
    std::int64_t unitPm;
    bool fits;
    std::int64_t nm;
  };
  // One mil is 0.0254 mm, or 25,400,000 pm; a coordinate of 80 is therefore 2,032,000,000 pm,
  // which is 2,032,000 nm.
  constexpr std::int64_t kMil = 25'400'000;
  // Two roundings happen in order: first to the five decimals of the file, then to whole
  // nanometres. 9.999999 at 1000 mm shows why the order matters: directly it would be
  // 9,999,999,000 nm and fit, but the file's 10.00000 gives 10,000,000,000 nm, one past the
  // largest value, 9,999,999,999. Infinity, NaN and 1e14 are refused even where the unit is tiny.
  const Case cases[] = {
      {80, kMil, true, 2'032'000},
      {-10, kMil, true, -254'000},
      {0.1, kMil, true, 2'540},        // 0.1 is no exact double
      {1.00001, kMil, true, 25'400},   // 25,400.254 nm
      {0.00001, 50'000'000, true, 1},  // 0.5 nm: away from zero
      {-0.00001, 50'000'000, true, -1},
      {0.000004, kMil, true, 0},         // the file keeps 0.00000
      {0.000005, 100'000'000, true, 1},  // the file keeps 0.00001: 1 nm
      {393700.787, kMil, true, 9'999'999'990},
      {-393700.787, kMil, true, -9'999'999'990},
      {393700.7874, kMil, false, 0},  // 9,999,999,999.96 nm rounds past the format
      {9.99999, 1'000'000'000'000, true, 9'999'990'000},  // a unit of 1000 mm
      {9.999999, 1'000'000'000'000, false, 0},            // the file's 10.00000 is 10,000 mm
      {1e14, 1, false, 0},
      {std::numeric_limits<double>::infinity(), kMil, false, 0},
      {std::numeric_limits<double>::quiet_NaN(), kMil, false, 0},
  };
  for (const Case& c : cases) {
    std::int64_t nm = 0;
    EXPECT_EQ(WorldToNm(c.world, c.unitPm, nm), c.fits) << c.world;
    // A refused coordinate has no result to compare, so the 0 in those rows is not checked.
    if (c.fits) {
      EXPECT_EQ(nm, c.nm) << c.world << " at " << c.unitPm << " pm";
    }
  }
}

#ifdef CUPREX_BIN
// The program itself: the export opens no window, so it runs without a
// display and prints nothing.
TEST_F(ExportCommand, TheProgramExportsWithoutADisplay) {
  // env -u removes both display variables from the child's environment, so an attempt to open a
  // window through X11 or Wayland would find no display named there.
  const ReplayRun run = RunProgram({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                    CUPREX_BIN, "--export", "svg", dir.File("B.CUP"), "--light"},
                                   "", dir.path(), kReaderSeconds);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Written(), std::set<std::string>{"B.svg"});
  const ReplayRun usage =
      RunProgram({CUPREX_BIN, "--export", "svg"}, "", dir.path(), kReaderSeconds);
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err, "cuprex: chybi soubor .CUP\nZkuste 'cuprex --help'\n");
}
#else
// The test keeps its name in a build without the window program, so it is reported as skipped and
// does not vanish from the list.
TEST_F(ExportCommand, TheProgramExportsWithoutADisplay) {
  GTEST_SKIP() << "built without the window program (CUPREX_SDL=OFF)";
}
#endif

}  // namespace
