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
#include <cstdio>
#include <filesystem>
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
TEST(ReliabilityScenarios, FailedLoadKeepsTheBoardAndShowsWhy) {
  for (const FailingFile& failing : kFailingFiles) {
    SCOPED_TRACE(failing.name);
    if (!failing.possible()) {
      std::printf("skipped: %s cannot fail that way here\n", failing.name);
      continue;
    }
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
}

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

}  // namespace
