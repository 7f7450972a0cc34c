// The promises of docs/RELIABILITY.md that need the whole program, driven
// through cuprex-replay: a save killed at any moment never leaves a torn
// file; a load that fails keeps the board and says why; an exhausted heap
// stops the program with one line on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cup_test_support.h"
#include "files/cup_reader.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/heap.h"
#include "replay_harness.h"
#include "scenario_screens.h"

namespace {

const std::string kReportEnd = "            - neuklizeno zustalo: 0 Bytu.\n";

// ---- helpers ------------------------------------------------------------------

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Script lines that replace the save-as prompt's name and save.
std::string SaveAs(const std::string& name) {
  return "key Esc\nkey a\n" + Repeat("key Backspace\n", 12) + "type " + name +
         "\nkey Enter\npass\n";
}

// Script lines that load the file on the given row (from 0) of the chooser.
std::string LoadRow(int row) {
  return "key Esc\nkey n\n" + Repeat("key Down\n", row) + "key Enter\npass\n";
}

// A board file of `points` points in one group, joined in a chain.
std::string BoardFile(const std::string& name, int points, double shift) {
  std::string file = "<CUPREX>\r\n <NAZEV>" + name + "</NAZEV>\r\n <SKUPINA>\r\n  <BODY>\r\n";
  for (int i = 1; i <= points; ++i) {
    file += "   " + std::to_string(i) + ":" + std::to_string(i * 0.5 + shift) + "," +
            std::to_string((i % 97) - 48.25) + ";\r\n";
  }
  file += "  </BODY>\r\n </SKUPINA>\r\n <SPOJE>\r\n";
  for (int i = 1; i < points; ++i) {
    file += "  " + std::to_string(i) + ":" + std::to_string(i + 1) + ";\r\n";
  }
  return file + " </SPOJE>\r\n</CUPREX>\r\n";
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// Starts cuprex-replay on the script in dir, its output thrown away.
pid_t StartReplay(const std::string& dir, const std::string& script) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(CUPREX_REPLAY_BIN, CUPREX_REPLAY_BIN, script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// The names in dir that the chooser would list, sorted.
std::vector<std::string> BoardFileNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const std::string& name : cuptest::DirectoryNames(dir)) {
    const std::string lower = name.size() >= 4 ? name.substr(name.size() - 4) : "";
    if (lower == ".CUP" || lower == ".cup") names.push_back(name);
  }
  return names;
}

// ---- a save killed at random moments ---------------------------------------------

// The script loads BIG.CUP and saves it as T.CUP five times, then loads
// OTHER.CUP and saves that as T.CUP five times. Killed anywhere, T.CUP holds
// the old bytes, the first board's or the second's, never a mix or a part;
// the files that were read stay as they were.
TEST(ReliabilityScenarios, KilledSaveNeverLeavesATornFile) {
  TempDir dir;
  const std::string big = BoardFile("Velka", 2500, 0.25);
  const std::string other = BoardFile("Jina", 1500, -7.5);
  const std::string old = BoardFile("Stara", 50, 3);
  WriteFileBytes(dir.File("BIG.CUP"), big);
  WriteFileBytes(dir.File("OTHER.CUP"), other);
  const std::string saves = Repeat("key Esc\nkey u\npass\n", 4);
  // The chooser lists BIG.CUP, OTHER.CUP, T.CUP.
  const std::string firstHalf = LoadRow(0) + SaveAs("T") + saves;
  WriteFileBytes(dir.File("first.replay"), firstHalf + "key Alt+X\npass\n");
  WriteFileBytes(dir.File("all.replay"),
                 firstHalf + LoadRow(1) + SaveAs("T") + saves + "key Alt+X\npass\n");

  WriteFileBytes(dir.File("T.CUP"), old);
  ReplayRun run = RunReplayFile("first.replay", dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string firstBoard = ReadFileBytes(dir.File("T.CUP"));
  WriteFileBytes(dir.File("T.CUP"), old);
  const auto start = std::chrono::steady_clock::now();
  run = RunReplayFile("all.replay", dir.path());
  const auto duration = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string secondBoard = ReadFileBytes(dir.File("T.CUP"));
  ASSERT_NE(firstBoard, old);
  ASSERT_NE(secondBoard, firstBoard);
  ASSERT_NE(firstBoard.find("Velka"), std::string::npos);
  ASSERT_NE(secondBoard.find("Jina"), std::string::npos);

  std::mt19937 random(2024);
  int sawOld = 0, sawFirst = 0, sawSecond = 0;
  int midSave = 0;  // rounds killed with a temporary file written
  constexpr int kRounds = 50;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    WriteFileBytes(dir.File("T.CUP"), old);
    const pid_t child = StartReplay(dir.path(), "all.replay");
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(duration * (random() % 1000) / 1000);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string bytes = ReadFileBytes(dir.File("T.CUP"));
    ASSERT_TRUE(bytes == old || bytes == firstBoard || bytes == secondBoard)
        << "T.CUP is torn: " << bytes.size() << " bytes";
    (bytes == old ? sawOld : bytes == firstBoard ? sawFirst : sawSecond)++;
    // A temporary file may be left by the kill; it never looks like a board.
    EXPECT_EQ(BoardFileNames(dir.path()),
              (std::vector<std::string>{"BIG.CUP", "OTHER.CUP", "T.CUP"}));
    for (const std::string& name : cuptest::DirectoryNames(dir.path())) {
      if (name.rfind("T.CUP.tmp", 0) != 0) continue;
      ++midSave;
      std::filesystem::remove(dir.File(name));
    }
  }
  EXPECT_EQ(ReadFileBytes(dir.File("BIG.CUP")), big);
  EXPECT_EQ(ReadFileBytes(dir.File("OTHER.CUP")), other);
  EXPECT_EQ(sawOld + sawFirst + sawSecond, kRounds);
  ::testing::Test::RecordProperty("old", sawOld);
  ::testing::Test::RecordProperty("first", sawFirst);
  ::testing::Test::RecordProperty("second", sawSecond);
  ::testing::Test::RecordProperty("midSave", midSave);
}

// ---- loads that fail -----------------------------------------------------------------

// Whether reading /proc/self/mem from its start fails with EIO here, as it
// does on Linux (nothing is mapped at address 0).
bool OwnMemoryReadFails() {
  const int fd = open("/proc/self/mem", O_RDONLY);
  if (fd < 0) return false;
  char byte = 0;
  const bool eio = read(fd, &byte, 1) < 0 && errno == EIO;
  close(fd);
  return eio;
}

bool IsRoot() { return geteuid() == 0; }

struct FailingFile {
  const char* name;
  const char* reason;
  bool (*possible)();  // whether this machine makes the load fail that way
  void (*make)(const std::string& path);
};

const FailingFile kFailingFiles[] = {
    // A regular file whose every read fails: the memory of the reading
    // process at address 0.
    {"ZMEM.CUP", "chyba vstupu/vystupu", OwnMemoryReadFails,
     [](const std::string& path) { ASSERT_EQ(symlink("/proc/self/mem", path.c_str()), 0); }},
    // Root reads a file whatever its permissions.
    {"ZLOCK.CUP", "pristup odepren", [] { return !IsRoot(); },
     [](const std::string& path) {
       WriteFileBytes(path, BoardFile("Zamcena", 3, 0));
       ASSERT_EQ(chmod(path.c_str(), 0), 0);
     }},
};

// Through the chooser: the message names the file and the reason and waits
// for a key; the board in memory saves afterwards to the same bytes as before;
// no board was added.
void PrintTo(const FailingFile& failing, std::ostream* out) { *out << failing.name; }

class FailedLoad : public ::testing::TestWithParam<FailingFile> {};

TEST_P(FailedLoad, KeepsTheBoardAndShowsWhy) {
  const FailingFile& failing = GetParam();
  if (!failing.possible()) GTEST_SKIP() << failing.name << " cannot fail that way here";
  TempDir dir;
  WriteFileBytes(dir.File("A.CUP"), BoardFile("Puvodni", 30, 1));
  failing.make(dir.File(failing.name));
  // The chooser lists A.CUP, B.CUP (once saved), then the failing file.
  WriteFileBytes(dir.File("s.replay"), LoadRow(0) + SaveAs("B") + LoadRow(2) +
                                           "shot failed.png\nkey x\npass\n" + SaveAs("C") +
                                           "key Alt+X\npass\n");
  const ReplayRun run = RunReplayFile("s.replay", dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_GE(run.out.size(), kReportEnd.size());
  EXPECT_EQ(run.out.substr(run.out.size() - kReportEnd.size()), kReportEnd);
  const std::string message =
      std::string("Nelze nacist soubor ") + failing.name + ": " + failing.reason;
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "failed.png"), message), 0) << message;
  const std::string before = ReadFileBytes(dir.File("B.CUP"));
  ASSERT_NE(before.find("Puvodni"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(dir.File("C.CUP")), before);
  // The start-up board and A.CUP's, nothing of the failed load.
  EXPECT_EQ(Count(run.out, "Rusim cuprex"), 2) << run.out;
}

// Named by the file without ".CUP": ZMEM, ZLOCK.
INSTANTIATE_TEST_SUITE_P(ReliabilityScenarios, FailedLoad, ::testing::ValuesIn(kFailingFiles),
                         [](const ::testing::TestParamInfo<FailingFile>& info) {
                           const std::string name = info.param.name;
                           return name.substr(0, name.find('.'));
                         });

// A directory is never listed by the chooser; loaded by name it fails the
// same way and leaves the boards, the current board and the heap alone.
class FailedLoadInProcess : public cuptest::InTempDir {};

TEST_F(FailedLoadInProcess, DirectoryKeepsTheBoardAndTheHeap) {
  ASSERT_EQ(mkdir("DIR.CUP", 0755), 0);
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  Point* p = nullptr;
  NewPoint(p, currentBoard, currentGroup, 1, 2, 0);
  Board* const board = currentBoard;
  Group* const group = currentGroup;
  const std::string described = cuptest::Describe(board);
  const std::int32_t heap = HeapFree();
  const FileOutcome outcome = LoadBoardFile("DIR.CUP");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, "Nelze nacist soubor DIR.CUP: je to adresar");
  EXPECT_EQ(BoardList, board);
  EXPECT_EQ(board->next, nullptr);
  EXPECT_EQ(currentBoard, board);
  EXPECT_EQ(currentGroup, group);
  EXPECT_EQ(cuptest::Describe(board), described);
  EXPECT_EQ(HeapFree(), heap);
}

// ---- the heap runs out ---------------------------------------------------------------

// A file of 600,000 empty boards fills the accounted heap (64 MiB, 112 bytes
// a board): the load stops where the heap ends, keeps what it read and says
// so. The editor's next records soon cannot be had: the program stops with
// one line naming the reason and the code, and exit status 1.
TEST(ReliabilityScenarios, ExhaustedHeapStopsWithOneLine) {
  TempDir dir;
  WriteFileBytes(dir.File("HEAP.CUP"), Repeat("<CUPREX>", 600000));
  // What the load leaves (the chooser's list held some while it ran) takes
  // a connection or two more; six connections are more than enough.
  std::string draw;
  for (int i = 0; i < 12; ++i) {
    draw += "move " + std::to_string(100 + 37 * i) + " " + std::to_string(60 + 23 * i) +
            "\npass\nkey Space\npass 3\n";
  }
  WriteFileBytes(dir.File("s.replay"),
                 LoadRow(0) + "shot partial.png\nkey x\npass\n" + draw + "key Alt+X\npass\n");
  const ReplayRun run = RunReplayFile("s.replay", dir.path(), 300);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "cuprex: Halda je vycerpana (kod 203)\n");
  EXPECT_EQ(run.out.find("Stav haldy"), std::string::npos) << "no report after a fatal stop";
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "partial.png"),
                                   "Soubor HEAP.CUP nacten jen zcasti: nedostatek pameti"),
            0);
}

// ---- the mouse while a dialog waits --------------------------------------------------

struct DialogCase {
  const char* what;
  const char* open;   // lines that open the dialog (its last key is read by the dialog before)
  const char* close;  // lines that close it
};

// A drag made while a dialog waited (press on the connection's first end,
// move, release) was played into the board when the dialog closed and moved
// the point. The board now saves exactly as drawn.
TEST(ReliabilityScenarios, MouseWhileADialogWaitsNeverReachesTheBoard) {
  const DialogCase kDialogs[] = {
      {"menu", "key Esc\npass\n", "key Enter\n"},
      {"chooser, pointer hidden", "key Esc\npass\nkey n\n", "key Esc\n"},
      {"save-as prompt", "key Esc\npass\nkey a\n", "key Esc\n"},
      {"group manager, pointer hidden", "key Esc\npass\nkey g\n", "key Esc\n"},
      {"failed save's message",
       "key Esc\npass\nkey a\nkey Backspace\nkey Backspace\ntype T\nkey Enter\n", "key x\n"},
  };
  const std::string draw = "move 330 170\nkey Space\npass 2\nmove 400 200\nkey Space\npass 2\n";
  const std::string drag = "move 330 170\npress left\nmove 200 100\nmove 150 80\nrelease left\n";
  for (const DialogCase& dialog : kDialogs) {
    SCOPED_TRACE(dialog.what);
    TempDir dir;
    ASSERT_EQ(mkdir(dir.File("NOVY.CT").c_str(), 0755), 0);  // where "T" would save
    const ReplayRun run = RunReplay(draw + dialog.open + drag + dialog.close +
                                        "pass 4\nkey Esc\npass\nkey u\nkey Alt+X\npass\n",
                                    dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(dir.File("NOVY.CUP")), kOneConnection);
  }
}

// ---- what stands under a board file's name -------------------------------------------

// Runs the script in dir while another thread changes X.CUP at the moment the
// script reaches "shot sync.ppm": the screenshot goes into a FIFO, so the
// driver waits there until the change is made and the picture read. The
// chooser has listed X.CUP as a regular file by then.
ReplayRun RunWithChangeAtSync(const TempDir& dir, const std::string& script,
                              void (*change)(const std::string& path)) {
  const std::string sync = dir.File("sync.ppm");
  EXPECT_EQ(mkfifo(sync.c_str(), 0600), 0);
  WriteFileBytes(dir.File("s.replay"), script);
  std::thread changer([&] {
    const int fd = open(sync.c_str(), O_RDONLY);
    if (fd < 0) return;
    change(dir.File("X.CUP"));
    char buffer[65536];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
    close(fd);
  });
  const ReplayRun run = RunReplayFile("s.replay", dir.path(), 60);
  // A run that never reached the line leaves the thread waiting for a writer.
  const int release = open(sync.c_str(), O_WRONLY | O_NONBLOCK);
  if (release >= 0) close(release);
  changer.join();
  return run;
}

struct SpecialCase {
  const char* what;
  void (*make)(const std::string& path);
};

// A FIFO there would block the load in open forever, a link to /dev/zero
// would read forever; the load looks at what it opened and refuses both with
// a message, and the board saves afterwards unchanged. A save onto the same
// name does not block either: the saved file takes the name's place.
TEST(ReliabilityScenarios, LoadReChecksWhatItOpens) {
  const SpecialCase kSpecials[] = {
      {"FIFO",
       [](const std::string& path) {
         unlink(path.c_str());
         mkfifo(path.c_str(), 0644);
       }},
      {"link to /dev/zero",
       [](const std::string& path) {
         unlink(path.c_str());
         if (symlink("/dev/zero", path.c_str()) != 0) std::perror("symlink");
       }},
  };
  for (const SpecialCase& special : kSpecials) {
    SCOPED_TRACE(special.what);
    TempDir dir;
    WriteFileBytes(dir.File("A.CUP"), BoardFile("Puvodni", 30, 1));
    WriteFileBytes(dir.File("X.CUP"), BoardFile("Zatim", 3, 0));
    // The chooser lists A.CUP, B.CUP (once saved), X.CUP.
    const ReplayRun run = RunWithChangeAtSync(
        dir,
        LoadRow(0) + SaveAs("B") +
            "key Esc\npass\nkey n\nkey Down\nkey Down\nshot sync.ppm\nkey Enter\n"
            "shot failed.png\nkey x\npass\n" +
            SaveAs("X") + "key Alt+X\npass\n",
        special.make);
    ASSERT_FALSE(run.timedOut) << "the load blocked";
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(MessageLineDifferences(Shot(dir, "failed.png"),
                                     "Nelze nacist soubor X.CUP: neni to obycejny soubor"),
              0);
    const std::string saved = ReadFileBytes(dir.File("B.CUP"));
    ASSERT_NE(saved.find("Puvodni"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(dir.File("X.CUP")), saved);
    struct stat info;
    ASSERT_EQ(lstat(dir.File("X.CUP").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(Count(run.out, "Rusim cuprex"), 2) << run.out;
  }
}

// ---- long loads --------------------------------------------------------------------

// A board, then zeros up to `size` bytes (a sparse file: made at once).
bool MakeSparseBoardFile(const std::string& path, off_t size) {
  WriteFileBytes(path, "<CUPREX><NAZEV>Velka</NAZEV><SKUPINA><BODY>1:5,5;</BODY>");
  return truncate(path.c_str(), size) == 0;
}

// The clock of the replay driver moves only at `wait`; a load reads script
// lines only at one. Here the first poll of the load (after 256 KiB of the
// 4 MiB) finds the load 0.6 s old and shows 6 % as a bar of 13 pixels; at
// the second, Esc ends it and takes its board back.
TEST(ReliabilityScenarios, LongLoadShowsProgressAndEscCancelsIt) {
  TempDir dir;
  ASSERT_TRUE(MakeSparseBoardFile(dir.File("BIG.CUP"), off_t{4} << 20));
  const ReplayRun run = RunReplay(
      "key Esc\npass\nkey n\nkey Enter\nwait 0.6\nwait 0\nshot progress.png\nkey Esc\n"
      "shot cancelled.png\nkey x\npass\nkey Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Count(run.out, "Rusim cuprex"), 1) << "the cancelled load left a board";
  const std::vector<std::uint8_t> progress = Shot(dir, "progress.png");
  std::vector<std::uint8_t> text = progress;
  for (int y = 356; y <= 369; ++y) {
    for (int x = 400; x <= 630; ++x) text[y * kScreenWidth + x] = 6;  // the band, for the text
  }
  EXPECT_EQ(MessageLineDifferences(text, " Nacitam BIG.CUP: 6 %  (Esc zrusi)"), 0);
  EXPECT_EQ(progress[362 * kScreenWidth + 400 + 13], 14) << "filled part of the bar";
  EXPECT_EQ(progress[362 * kScreenWidth + 400 + 14], 0) << "the rest of the bar";
  EXPECT_EQ(
      MessageLineDifferences(Shot(dir, "cancelled.png"), "Nacitani souboru BIG.CUP bylo preruseno"),
      0);
}

// A terabyte of zeros would take hours to read: Esc ends it at once. A long
// load that nobody stops loads its board whole.
TEST(ReliabilityScenarios, LongLoadsEndWhenAskedAndFinishOtherwise) {
  TempDir dir;
  if (!MakeSparseBoardFile(dir.File("HUGE.CUP"), off_t{1} << 40)) {
    GTEST_SKIP() << "this file system holds no sparse file of a terabyte";
  }
  ReplayRun run =
      RunReplay("key Esc\npass\nkey n\nkey Enter\nwait 1\nkey Esc\nkey x\npass\nkey Alt+X\npass\n",
                dir.path(), 60);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Count(run.out, "Rusim cuprex"), 1);
  std::filesystem::remove(dir.File("HUGE.CUP"));

  ASSERT_TRUE(MakeSparseBoardFile(dir.File("BIG.CUP"), off_t{4} << 20));
  run = RunReplay(
      "key Esc\npass\nkey n\nkey Enter\nwait 2\npass\n" + SaveAs("C") + "key Alt+X\npass\n",
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Count(run.out, "Rusim cuprex"), 2);
  EXPECT_NE(ReadFileBytes(dir.File("C.CUP")).find("<NAZEV>Velka</NAZEV>"), std::string::npos);
}

// ---- standard output that cannot be written ----------------------------------------

enum class Output { DevFull, Closed, PipeWithoutReader };

// Runs cuprex-replay on dir/s.replay with standard output as given and
// standard error into dir/err.txt; the exit status, or -1 on a time-out.
int RunWithOutput(const TempDir& dir, Output output) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    dup2(open("/dev/null", O_RDONLY), 0);
    dup2(open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    if (output == Output::DevFull) dup2(open("/dev/full", O_WRONLY), 1);
    if (output == Output::Closed) close(1);
    if (output == Output::PipeWithoutReader) {
      int ends[2];
      if (pipe(ends) != 0) _exit(125);
      close(ends[0]);
      dup2(ends[1], 1);
    }
    execl(CUPREX_REPLAY_BIN, CUPREX_REPLAY_BIN, "s.replay", static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// On a board without groups (a file without SKUPINA) the group manager
// rings the bell; with standard output unwritable that stopped the editor
// before anything was saved. Now the bell is only not heard: the drawing
// (points of no group) is saved and reads back whole, and only the report at
// the end fails, with its one line. A closed standard output is /dev/null.
TEST(ReliabilityScenarios, BellNeverEndsTheEditor) {
  const struct {
    Output output;
    int status;
    const char* err;
  } kOutputs[] = {
      {Output::DevFull, 1,
       "cuprex: Chyba vystupu na obrazovku: No space left on device (kod 101)\n"},
      {Output::PipeWithoutReader, 1, "cuprex: Chyba vystupu na obrazovku: Broken pipe (kod 101)\n"},
      {Output::Closed, 0, ""},
  };
  for (const auto& c : kOutputs) {
    TempDir dir;
    SCOPED_TRACE(c.err);
    WriteFileBytes(dir.File("BEZ.CUP"), "<CUPREX><NAZEV>Bez</NAZEV></CUPREX>\r\n");
    WriteFileBytes(dir.File("s.replay"),
                   LoadRow(0) +
                       "key Esc\npass\nkey g\nkey Esc\npass\n"
                       "move 330 170\nkey Space\npass 2\nmove 400 200\nkey Space\npass 2\n" +
                       SaveAs("D") + "key Alt+X\npass\n");
    EXPECT_EQ(RunWithOutput(dir, c.output), c.status);
    EXPECT_EQ(ReadFileBytes(dir.File("err.txt")), c.err);
    const std::string saved = ReadFileBytes(dir.File("D.CUP"));
    EXPECT_EQ(saved,
              "<CUPREX>\r\n <NAZEV>Bez</NAZEV>\r\n <BODY>\r\n  1:80.00000,20.00000;\r\n"
              "  2:10.00000,-10.00000;\r\n </BODY>\r\n <SPOJE>\r\n  2:1;\r\n </SPOJE>\r\n"
              "</CUPREX>\r\n");
  }
}

}  // namespace
