#include "platform/text_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/fatal.h"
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

}  // namespace
