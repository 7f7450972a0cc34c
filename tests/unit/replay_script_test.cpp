/*
 * Checks the replay script language at two levels. The key name and parse tests call LookUpKeyName
 * and ParseReplayScript in this process and look at the resulting bytes, commands and error lines.
 * The ReplayDriver tests start the built program with a script in a temporary directory and judge
 * it by exit status, output and the files it leaves. There, status 0 means the program quit as the
 * script asked, 2 a script error, and 3 a script that ended while the program still wanted input.
 */
#include "platform/replay_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay_harness.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Plain characters and control keys give one byte, while extended keys give 0 followed by a scan
// code. Ctrl with a letter gives the letter's place in the alphabet, so Ctrl+Y is 25. Named keys
// and modifiers ignore case, but a single letter keeps its own: "a" and "A" give different bytes.
TEST(ReplayKeyNames, GiveTheBiosBytes) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"a", {'a'}},
      {"A", {'A'}},
      {"+", {'+'}},
      {".", {'.'}},
      {"#", {'#'}},
      {"Space", {32}},
      {"Esc", {27}},
      {"Enter", {13}},
      {"Backspace", {8}},
      {"Tab", {9}},
      {"Up", {0, 0x48}},
      {"Down", {0, 0x50}},
      {"Left", {0, 0x4B}},
      {"Right", {0, 0x4D}},
      {"Insert", {0, 0x52}},
      {"Delete", {0, 0x53}},
      {"Home", {0, 0x47}},
      {"End", {0, 0x4F}},
      {"PgUp", {0, 0x49}},
      {"PgDn", {0, 0x51}},
      {"F1", {0, 0x3B}},
      {"F5", {0, 0x3F}},
      {"F10", {0, 0x44}},
      {"Alt+X", {0, 0x2D}},
      {"Alt+A", {0, 0x1E}},
      {"Alt+Z", {0, 0x2C}},
      {"Alt+Q", {0, 0x10}},
      {"Alt+M", {0, 0x32}},
      {"alt+x", {0, 0x2D}},
      {"esc", {27}},
      // The keys added beside the original keyboard.
      {"F11", {0, 0x85}},
      {"F12", {0, 0x86}},
      {"PrintScreen", {0, 0x72}},
      {"Ctrl+A", {1}},
      {"Ctrl+Y", {25}},
      {"Ctrl+Z", {26}},
      {"ctrl+z", {26}},
      {"Shift+Tab", {0, 0x0F}},
      {"shift+tab", {0, 0x0F}},
  };
  for (const Case& c : cases) {
    Bytes bytes;
    EXPECT_TRUE(LookUpKeyName(c.name, bytes)) << c.name;
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
  // These sit just beside accepted names: F0 and F13 lie outside F1 to F12, "Alt+" and "Ctrl+"
  // lack their letter, and "ab" is neither one character nor a known name.
  for (const char* unknown :
       {"F13", "F0", "Alt+1", "Alt+", "Ctrl+1", "Ctrl+", "Escape", "ab", "", "Shift+A"}) {
    Bytes bytes;
    EXPECT_FALSE(LookUpKeyName(unknown, bytes)) << unknown;
  }
}

TEST(ReplayScriptParse, ReadsEveryCommand) {
  // The text mixes CRLF and LF endings, indents some lines with spaces or a tab, and ends without
  // a newline, so each of these must parse without changing a command.
  const std::string text =
      "# comment\n"
      "\n"
      "move 330 170\r\n"
      "  press left\n"
      "release right\n"
      "press middle\n"
      "release middle\n"
      "wheel up\n"
      "wheel down\n"
      "key Alt+X\n"
      "type a b \n"
      "raw 0 0x48 255\n"
      "pass\n"
      "pass 12\n"
      "shot out/screen.png\n"
      "\t# indented comment\n"
      "shot x.PPM\n"
      "wait 2\n"
      "wait 0.5\n"
      "wait 1.025\n"
      "wait 0";
  ReplayScript script;
  ReplayError error;
  ASSERT_TRUE(ParseReplayScript(text, script, error)) << error.lineNumber << ": " << error.message;
  // Of the 21 lines, two comments and one blank give no command, which leaves 18. The assertion
  // stops the test here because the indexing below would otherwise run past the end.
  ASSERT_EQ(script.lines.size(), 18u);
  const auto& l = script.lines;
  EXPECT_EQ(l[0].op, ReplayOp::Move);
  // Line numbers start at 1 and count comments and blank lines, so the first command reports 3.
  EXPECT_EQ(l[0].lineNumber, 3);
  EXPECT_EQ(l[0].x, 330);
  EXPECT_EQ(l[0].y, 170);
  EXPECT_EQ(l[1].op, ReplayOp::Press);
  EXPECT_EQ(l[1].button, MouseButton::Left);
  EXPECT_EQ(l[2].op, ReplayOp::Release);
  EXPECT_EQ(l[2].button, MouseButton::Right);
  EXPECT_EQ(l[3].op, ReplayOp::Press);
  EXPECT_EQ(l[3].button, MouseButton::Middle);
  EXPECT_EQ(l[4].op, ReplayOp::Release);
  EXPECT_EQ(l[4].button, MouseButton::Middle);
  EXPECT_EQ(l[5].op, ReplayOp::Wheel);
  EXPECT_EQ(l[5].notch, 1);
  EXPECT_EQ(l[6].op, ReplayOp::Wheel);
  EXPECT_EQ(l[6].notch, -1);
  EXPECT_EQ(l[7].keys, (Bytes{0, 0x2D}));
  EXPECT_EQ(l[8].keys, (Bytes{'a', ' ', 'b', ' '})) << "type keeps every character after 'type '";
  // One raw line may mix decimal and 0x notation, and 255 is the largest byte.
  EXPECT_EQ(l[9].keys, (Bytes{0, 0x48, 255}));
  EXPECT_EQ(l[10].op, ReplayOp::Pass);
  // A pass without a number counts as one.
  EXPECT_EQ(l[10].count, 1);
  EXPECT_EQ(l[11].count, 12);
  EXPECT_EQ(l[12].op, ReplayOp::Shot);
  EXPECT_EQ(l[12].path, "out/screen.png");
  // The extension is accepted in either case, and the path keeps its spelling.
  EXPECT_EQ(l[13].path, "x.PPM");
  EXPECT_EQ(l[13].lineNumber, 17);
  EXPECT_EQ(l[14].op, ReplayOp::Wait);
  EXPECT_EQ(l[14].milliseconds, 2000);
  EXPECT_EQ(l[15].milliseconds, 500);
  // Fractions are kept to the millisecond: 1.025 seconds becomes 1025. A fourth decimal is
  // refused, as "wait 1.2345" in the error test shows.
  EXPECT_EQ(l[16].milliseconds, 1025);
  EXPECT_EQ(l[17].milliseconds, 0);
}

TEST(ReplayScriptParse, ReportsTheLineOfTheFirstError) {
  struct Case {
    const char* badLine;
    const char* messagePart;
  };
  // Several cases stand on a limit: 640 and 480 are the first coordinates off the screen, and 256
  // and 0x100 are the first value too big for a byte. "Move" fails because command words, unlike
  // key names, are case-sensitive.
  const std::vector<Case> cases = {
      {"jump 1 2", "unknown command"},
      {"Move 1 2", "unknown command"},
      {"key Foo", "unknown key name"},
      {"key F13", "unknown key name"},
      {"key", "key NAME"},
      {"key a b", "key NAME"},
      {"move 10", "move X Y"},
      {"move 640 0", "X"},
      {"move 0 480", "Y"},
      {"move -1 0", "X"},
      {"move 1x 0", "X"},
      {"press top", "unknown button"},
      {"press", "press left|right|middle"},
      {"release", "release left|right|middle"},
      {"wheel", "wheel up|down"},
      {"wheel left", "unknown wheel direction"},
      {"wheel up 2", "wheel up|down"},
      {"raw", "raw N"},
      {"raw 256", "not a byte"},
      {"raw 0x100", "not a byte"},
      {"raw 0x", "not a byte"},
      {"raw 12a", "not a byte"},
      {"pass 0", "pass"},
      {"pass two", "pass"},
      {"pass 1 2", "pass"},
      {"type", "type"},
      {"shot", "shot FILE"},
      {"shot screen.bmp", ".png or .ppm"},
      {"wait", "wait SECONDS"},
      {"wait 1 2", "wait SECONDS"},
      {"wait -1", "SECONDS"},
      {"wait 1.2345", "SECONDS"},
      {"wait 1.", "SECONDS"},
      {"wait .5", "SECONDS"},
      {"wait 1e3", "SECONDS"},
      {"wait 0x10", "SECONDS"},
      {"wait 1000000001", "SECONDS"},
  };
  for (const Case& c : cases) {
    // The bad line comes fourth, after a command, a comment and an empty line, so a count of
    // commands alone would give 2 instead of 4.
    const std::string text = "move 1 1\n# fine so far\n\n" + std::string(c.badLine) + "\npass\n";
    ReplayScript script;
    ReplayError error;
    EXPECT_FALSE(ParseReplayScript(text, script, error)) << c.badLine;
    EXPECT_EQ(error.lineNumber, 4) << c.badLine;
    EXPECT_NE(error.message.find(c.messagePart), std::string::npos)
        << c.badLine << " gave: " << error.message;
  }
}

TEST(ReplayScriptParse, EmptyScriptHasNoCommands) {
  ReplayScript script;
  ReplayError error;
  ASSERT_TRUE(ParseReplayScript("\n# nothing\n   \n", script, error));
  EXPECT_TRUE(script.lines.empty());
}

// The driver itself, through the built cuprex-replay.

constexpr const char* kReportEnd = "            - neuklizeno zustalo: 0 Bytu.\n";

// The size test must come first: the sizes are unsigned, so for a text shorter than the suffix the
// subtraction would wrap to a huge position and compare would throw.
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(ReplayDriver, QuitsWithTheProgramsStatusAndReport) {
  TempDir dir;
  // The key line only queues Alt+X; the pass after it lets the main loop run and read the key.
  const ReplayRun run = RunReplay("# quit at once\nkey Alt+X\npass\n", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Cuprex zrusen, uvolneno: 248"), std::string::npos) << run.out;
  EXPECT_TRUE(EndsWith(run.out, kReportEnd)) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(ReplayDriver, ReadsTheScriptFromAFile) {
  TempDir dir;
  // This script leaves through the menu that Esc opens, where k quits. The file is named relative
  // to the directory the program runs in.
  WriteFileBytes(dir.File("quit.txt"), "pass 3\nkey Esc\npass\nkey k\n");
  const ReplayRun run = RunReplayFile("quit.txt", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(EndsWith(run.out, kReportEnd)) << run.out;
}

TEST(ReplayDriver, ScriptErrorStopsBeforeTheProgramRuns) {
  TempDir dir;
  // The first two lines alone would quit with status 0, so status 2 with no output shows that the
  // whole script is parsed before the program starts.
  const ReplayRun run = RunReplay("key Alt+X\npass\n\nkey Bogus\n", dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "") << "the program must not have run";
  EXPECT_NE(run.err.find("cuprex-replay: line 4: "), std::string::npos) << run.err;
}

TEST(ReplayDriver, MissingScriptFileIsAnError) {
  TempDir dir;
  const ReplayRun run = RunReplayFile("no-such-script", dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no-such-script"), std::string::npos) << run.err;
}

TEST(ReplayDriver, EndOfScriptWhileWaitingGivesThree) {
  struct Case {
    const char* what;
    const char* script;
  };
  // Each script runs out at a different point: before the first pass, after the granted passes are
  // used up, with a key still queued, or inside the menu, where 50 empty polls bring no choice.
  const std::vector<Case> cases = {
      {"empty script", ""},
      {"main loop needs another pass", "pass 2\nmove 5 5\n"},
      {"keys queued but no pass granted", "key Alt+X\n"},
      {"menu polls an empty keyboard", "key Esc\npass\n"},
      {"menu used up its polls", "key Esc\npass\npass 50\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const ReplayRun run = RunReplay(c.script, dir.path());
    EXPECT_EQ(run.status, 3) << c.what << "\n" << run.err;
    EXPECT_NE(run.err.find("cuprex-replay: "), std::string::npos) << c.what;
  }
}

// `pass N` inside a dialog is N polls with no key; the dialog then reads on.
TEST(ReplayDriver, DialogPassesAreEmptyPolls) {
  TempDir dir;
  // The menu stays open through 40 empty polls, the x that chooses nothing, and 3 more polls,
  // until K quits just as k does.
  const ReplayRun run =
      RunReplay("key Esc\npass\npass 40\nkey x\npass 3\nkey K\npass\n", dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(EndsWith(run.out, kReportEnd)) << run.out;
  EXPECT_EQ(run.err, "");
}

// `wait` moves only the clock: in the main loop and in dialogs the script
// runs as without it (the same report, nothing left unread).
TEST(ReplayDriver, WaitLinesChangeNothingButTheClock) {
  TempDir dir;
  const std::string script = "pass\nkey Esc\npass\nkey x\nkey k\npass\n";
  const ReplayRun plain = RunReplay(script, dir.path());
  // The waits stand before a main loop pass, between a key and its pass, and between keys inside
  // the menu, so both kinds of reading meet them.
  const ReplayRun waited = RunReplay(
      "wait 1\npass\nwait 0.5\nkey Esc\nwait 3\npass\nwait 2\nkey x\nwait 1\nkey k\n"
      "pass\n",
      dir.path());
  EXPECT_EQ(waited.status, 0) << waited.err;
  EXPECT_EQ(waited.err, "");
  EXPECT_EQ(waited.out, plain.out);
}

TEST(ReplayDriver, ShotWritesTheScreenWhereItStands) {
  TempDir dir;
  // Adjacent literals join, so the "pass " that ends one and the "2" that starts the next form a
  // single "pass 2" line.
  const ReplayRun run = RunReplay(
      "pass\nshot before.ppm\nmove 330 170\nkey Space\npass 2\nmove 400 200\nkey Space\npass "
      "2\nshot after.png\nkey Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string before = ReadFileBytes(dir.File("before.ppm"));
  const std::string header = "P6\n640 480\n255\n";
  ASSERT_EQ(before.substr(0, header.size()), header);
  // The header takes 15 bytes and each pixel three, so the file must hold 15 + 921600 = 921615
  // bytes.
  EXPECT_EQ(before.size(), header.size() + 640u * 480u * 3u);
  const std::string after = ReadFileBytes(dir.File("after.png"));
  ASSERT_GE(after.size(), 8u);
  // A PNG file opens with an eight-byte signature whose second to fourth bytes are the letters
  // PNG.
  EXPECT_EQ(after.substr(1, 3), "PNG");
}

TEST(ReplayDriver, WarnsAboutCommandsThatWereNeverRead) {
  TempDir dir;
  const ReplayRun run = RunReplay("key Alt+X\npass\npass 4\nshot late.png\n", dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("line 4"), std::string::npos) << run.err;
  EXPECT_FALSE(FileExists(dir.File("late.png")));
}

TEST(ReplayDriver, ShotThatCannotBeWrittenIsAScriptError) {
  TempDir dir;
  // The path has a valid extension and passes the parser, so the error arises only when the shot
  // is taken, yet it gives status 2 and the script line like a parse error.
  const ReplayRun run = RunReplay("pass\nshot no/such/dir/x.png\nkey Alt+X\npass\n", dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
}

}  // namespace
