#include "platform/text_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/fatal.h"
#include "platform/text_file.h"
#include "stdout_capture.h"
#include "test_files.h"

namespace {

TEST(TextScreenTest, Cp852IsWrittenAsUtf8) {
  StdoutCapture capture;
  TextWriteLine("\xB2\xB2\xB2  Rusim cuprex: NONAME, velikost 106");
  TextWrite(" \xFE   Rusim bod:");
  TextWriteLine("");
  TextWriteLine(
      "\x9F\xD8\xA0\xFD\xE7");  // c with caron, e with caron, a acute, r with caron, s with caron
  TextFlush();
  EXPECT_EQ(capture.Written(),
            "\u2593\u2593\u2593  Rusim cuprex: NONAME, velikost 106\n"
            " \u25A0   Rusim bod:\n"
            "\u010D\u011B\u00E1\u0159\u0161\n");
}

TEST(TextScreenTest, LongOutputArrivesWholeAndInOrder) {
  StdoutCapture capture;
  std::string expected;
  for (int i = 0; i < 200000; ++i) {
    const std::string number = std::to_string(i);
    // Three-byte characters land across every buffer boundary.
    TextWriteLine(" \xFE " + number);
    expected += " \u25A0 " + number + "\n";
  }
  TextFlush();
  EXPECT_EQ(capture.Written(), expected);
}

int bellHookCalls = 0;

TEST(TextScreenTest, BellIsWrittenAtOnceAndCallsTheHook) {
  StdoutCapture capture;
  bellHookCalls = 0;
  SetBellHook([] { ++bellHookCalls; });
  TextWrite("a");
  TextBell();
  SetBellHook(nullptr);
  EXPECT_EQ(capture.Written(), "a\x07");
  EXPECT_EQ(bellHookCalls, 1);
}

TEST(TextScreenDeathTest, OutputErrorStopsTheProgram) {
  EXPECT_EXIT(
      {
        const int full = open("/dev/full", O_WRONLY);
        dup2(full, STDOUT_FILENO);
        TextWriteLine("report");
        TextFlush();
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "^cuprex: Chyba vystupu na obrazovku: .+ \\(kod 101\\)\n$");
  EXPECT_EXIT(
      {
        int ends[2];
        if (pipe(ends) != 0) std::exit(2);
        close(ends[0]);  // nobody reads: EPIPE, not a silent death by SIGPIPE
        dup2(ends[1], STDOUT_FILENO);
        TextWriteLine("report");
        TextFlush();
        std::exit(0);
      },
      ::testing::ExitedWithCode(1),
      "^cuprex: Chyba vystupu na obrazovku: Broken pipe \\(kod 101\\)\n$");
}

// Standard output full, closed or a pipe nobody reads: the bell is a beep
// not heard, never a stop, and the hook still sounds.
TEST(TextScreenDeathTest, BellThatCannotBeWrittenIsNoFailure) {
  const struct {
    const char* what;
    void (*breakStdout)();
  } kOutputs[] = {
      {"/dev/full", [] { dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO); }},
      {"closed", [] { close(STDOUT_FILENO); }},
      {"pipe without reader",
       [] {
         int ends[2];
         if (pipe(ends) != 0) std::exit(2);
         close(ends[0]);
         dup2(ends[1], STDOUT_FILENO);
       }},
  };
  for (const auto& output : kOutputs) {
    SCOPED_TRACE(output.what);
    EXPECT_EXIT(
        {
          output.breakStdout();
          SetBellHook([] { std::fputs("beep\n", stderr); });
          TextBell();
          TextBell();
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^beep\nbeep\n$");
  }
}

// Runs `body`, which ends the process, in a death test whose standard output
// goes to a file; gives what reached the file.
template <typename Body>
std::string OutputOfDeath(Body body, int exitCode, const std::string& stderrPattern) {
  const TempDir dir;
  const int fd = open(dir.File("stdout").c_str(), O_WRONLY | O_CREAT, 0600);
  EXPECT_GE(fd, 0);
  EXPECT_EXIT(
      {
        dup2(fd, STDOUT_FILENO);
        body();
      },
      ::testing::ExitedWithCode(exitCode), stderrPattern);
  close(fd);
  return ReadFileBytes(dir.File("stdout"));
}

TEST(TextScreenDeathTest, UnflushedOutputIsWrittenAtExit) {
  const std::string out = OutputOfDeath(
      [] {
        TextWrite("left in the buffer \xB2");
        std::exit(0);
      },
      0, "");
  EXPECT_EQ(out, "left in the buffer \u2593");
}

void NoteHook() { std::fputs("window closed\n", stderr); }

TEST(FatalDeathTest, ClosesFlushesTheTextAndNamesReasonAndCode) {
  const std::string out = OutputOfDeath(
      [] {
        AddFatalHook(NoteHook);
        TextWrite("before the stop");
        FatalStop("Nelze otevrit okno", 42);
      },
      1, "^window closed\ncuprex: Nelze otevrit okno \\(kod 42\\)\n$");
  EXPECT_EQ(out, "before the stop");
}

TEST(FatalDeathTest, AFailingFlushStillReportsTheFirstReason) {
  EXPECT_EXIT(
      {
        const int full = open("/dev/full", O_WRONLY);
        dup2(full, STDOUT_FILENO);
        TextWrite("cannot be written");
        FatalStop("Halda je vycerpana", 203);
      },
      ::testing::ExitedWithCode(1), "^cuprex: Halda je vycerpana \\(kod 203\\)\n$");
}

TEST(FatalDeathTest, AFailedAllocationStopsWithOneLine) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer reports an impossible allocation itself";
#endif
  EXPECT_EXIT(
      {
        InstallOutOfMemoryStop();
        // More than any machine has: operator new fails and asks the handler.
        volatile std::size_t huge = std::size_t{1} << 62;
        char* p = new char[huge];
        p[0] = 1;
      },
      ::testing::ExitedWithCode(1), "^cuprex: Nedostatek pameti \\(kod 203\\)\n$");
}

// ---- a fatal stop when the system refuses memory ------------------------------

std::string recoveryPath;            // where the hook below writes
void* volatile lastBlock = nullptr;  // keeps the compiler from dropping the allocations
constexpr std::size_t kRecoveryLines = 20000;

// Stands for the recovery copies: a file written through the board writer's
// own stream, in the middle of a stop caused by exhausted memory.
void WriteRecoveryFile() {
  auto writer = std::make_unique<TextWriter>();
  if (!BeginTextWrite(*writer, recoveryPath)) return;
  for (std::size_t i = 0; i < kRecoveryLines; ++i) {
    TextWrite(*writer, "   " + std::to_string(i) + ":1.00000,2.00000;");
    TextWriteLineEnd(*writer);
  }
  (void)CommitTextWrite(*writer);
}

// The process may have only a little more address space than it uses now;
// then every block that the allocator still gives is taken, and operator
// new fails for real.
[[noreturn]] void ExhaustMemory(std::size_t reserve) {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  const rlim_t limit = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + (64u << 20);
  const rlimit address = {limit, limit};
  if (setrlimit(RLIMIT_AS, &address) != 0) std::exit(3);
  InstallOutOfMemoryStop();
  if (reserve != kFatalReserveBytes && !ReserveFatalMemory(reserve)) std::exit(4);
  AddFatalHook(WriteRecoveryFile);
  for (std::size_t size = std::size_t{1} << 20; size >= 16; size /= 2) {
    for (;;) {
      void* block = std::malloc(size);
      if (block == nullptr) break;
      lastBlock = block;
    }
  }
  volatile std::size_t megabyte = std::size_t{1} << 20;
  lastBlock = new char[megabyte];
  std::exit(5);
}

// With the reserve given back first, a hook writes its file whole; the one
// line on standard error stays the only word. Without a reserve the same
// hook cannot even make its buffer, which shows what the reserve is for.
TEST(FatalDeathTest, HooksCanWriteFilesWhenMemoryRanOut) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#endif
  const TempDir dir;
  recoveryPath = dir.File("REC.CUP");
  EXPECT_EXIT(ExhaustMemory(kFatalReserveBytes), ::testing::ExitedWithCode(1),
              "^cuprex: Nedostatek pameti \\(kod 203\\)\n$");
  std::ifstream written(recoveryPath, std::ios::binary);
  std::string last, line;
  std::size_t lines = 0;
  while (std::getline(written, line)) {
    last = line;
    ++lines;
  }
  EXPECT_EQ(lines, kRecoveryLines);
  EXPECT_EQ(last, "   " + std::to_string(kRecoveryLines - 1) + ":1.00000,2.00000;\r");
  std::remove(recoveryPath.c_str());

  EXPECT_EXIT(ExhaustMemory(0), ::testing::ExitedWithCode(1),
              "^cuprex: Nedostatek pameti \\(kod 203\\)\n$");
  EXPECT_FALSE(std::ifstream(recoveryPath).good()) << "the hook had memory without a reserve";
}

}  // namespace
