// Recovery copies in this process: an autosave whose copy cannot be written
// (a failure injected into the process that writes it), a board's file deeper
// than one system call takes, and names escaped for a terminal.
#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cup_test_support.h"
#include "dialog_test_support.h"
#include "edit/state.h"
#include "files/cup_writer.h"
#include "files/printable_text.h"
#include "files/recovery.h"
#include "model/create.h"
#include "model/history.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/file_ops.h"
#include "platform/recovery_store.h"
#include "render/status_bar.h"
#include "shell/autosave.h"
#include "shell/main_loop.h"

namespace {

using namespace dialog_test;

// The environment variable set while it lives, as it was afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) old_ = old;
    had_ = old != nullptr;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// One step on the board: a point drawn, so that it is modified.
void ChangeBoard(double x) {
  BeginStep(currentBoard);
  Point* p = nullptr;
  NewPoint(p, currentBoard, currentGroup, x, 1.0, 0);
  EndStep();
}

std::vector<std::string> CopiesIn(const std::string& dir) {
  std::vector<std::string> copies;
  for (const std::string& name : cuptest::DirectoryNames(dir)) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".CUP") copies.push_back(name);
  }
  return copies;
}

class RecoveryCopies : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    StartUp();
  }
  std::string RecoveryDir() const { return state_.File("cuprex/recovery"); }
  std::vector<std::string> Copies() const {
    std::error_code ignored;
    if (!std::filesystem::is_directory(RecoveryDir(), ignored)) return {};
    return CopiesIn(RecoveryDir());
  }

  TempDir work_;
  ScopedChdir inWork_{work_.path()};
  TempDir state_;
  ScopedEnv stateHome_{"XDG_STATE_HOME", state_.path()};
  ScopedEnv interval_{"CUPREX_AUTOSAVE_SECONDS", "10"};
};

// The process that writes the copy fails (a full disk): the editor hears of
// it, says it once on the message line, tries again an interval later, and
// names the failure once on standard error at the end.
TEST_F(RecoveryCopies, AFailedAutosaveIsShownOnceAndTriedAgainAfterAnInterval) {
  ResetAutosave();
  ChangeBoard(5.0);
  cuptest::InjectFailure(cuptest::Op::Write, 1, ENOSPC);  // each writer's first write
  // One pass sees the change; ten seconds later a process writes the copy and
  // fails; the pass after it has ended hears of it.
  const auto autosaveAfter = [](std::uint64_t ms) {
    ClockAdvance(ms);
    AutosaveBetweenPasses();
    CollectBeside(true);
  };
  Pixels shown;
  {
    PollSteps steps;
    steps.Then([&] {
      shown = Snapshot();
      PushKey('x');
    });
    AutosaveBetweenPasses();
    autosaveAfter(10000);
    EXPECT_TRUE(Copies().empty());
    // A drag goes on: the message waits for its end.
    EditState = EditMode::Dragging;
    AutosaveBetweenPasses();
    EXPECT_FALSE(steps.AllRun()) << "the message cut into a drag";
    EditState = EditMode::Idle;
    AutosaveBetweenPasses();
    EXPECT_TRUE(steps.AllRun()) << "the failure was not shown";
    // It fails again an interval later, and says nothing more.
    autosaveAfter(10000);
    AutosaveBetweenPasses();
    EXPECT_EQ(steps.overruns(), 0) << "the failure was shown twice";
  }
  EXPECT_TRUE(KeyboardEmpty());
  ResetFileOps();  // writes succeed again
  autosaveAfter(9999);
  EXPECT_TRUE(Copies().empty()) << "tried again before the interval had passed";
  autosaveAfter(1);
  AutosaveBetweenPasses();
  const std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u) << "not tried again after the interval";
  const std::string copy = RecoveryDir() + "/" + copies[0];
  const std::string failure = "Nelze ulozit zalohu do " + copy + ": na disku neni misto";
  const Pixels expected = [&] {
    const Pixels saved = Snapshot();
    ShowMessage(failure);
    Pixels line = Snapshot();
    Restore(saved);
    return line;
  }();
  EXPECT_EQ(RegionDiff(shown, expected, 10, 356, 630, 369), "");
  EXPECT_EQ(KeepEveryRecoveryCopy(),
            (std::vector<std::string>{"cuprex: neulozene zmeny NOVY.CUP zachovany v " + copy,
                                      "cuprex: " + failure}));
}

// Creates `levels` directories of 245 characters in one another from the
// current one and enters the last, a part at a time as a shell would; the
// full path is longer than any one system call takes.
std::string EnterDeepDirectory(int levels) {
  const std::string part(245, 'd');
  for (int i = 0; i < levels; ++i) {
    if (mkdir(part.c_str(), 0700) != 0 || chdir(part.c_str()) != 0) return "";
  }
  char* cwd = getcwd(nullptr, 0);
  std::string path = cwd != nullptr ? cwd : "";
  std::free(cwd);
  return path;
}

void RemoveDeepDirectory(int levels, const std::string& top) {
  const std::string part(245, 'd');
  if (ChangeDirectory(top) != 0) return;
  for (int i = 0; i < levels - 1; ++i) {
    if (chdir(part.c_str()) != 0) return;
  }
  for (int i = 0; i < levels; ++i) {
    unlink((part + "/NOVY.CUP").c_str());
    rmdir(part.c_str());
    if (chdir("..") != 0) return;
  }
}

// A board worked on in a directory whose path is over 4,400 bytes: the copy
// names it whole, and the recovered board is saved there, not above it.
TEST_F(RecoveryCopies, ABoardDeeperThanOneSystemCallIsRecoveredToItsOwnDirectory) {
  constexpr int kLevels = 18;
  const std::string deep = EnterDeepDirectory(kLevels);
  ASSERT_GT(deep.size(), 4400u);
  ChangeBoard(5.0);
  ASSERT_TRUE(KeepRecoveryCopy(currentBoard, false).ok);
  ASSERT_EQ(chdir(work_.path().c_str()), 0);
  ResetProgramState();  // the editor is gone; its copy stays

  const std::vector<RecoveryEntry> entries = ListRecoveryCopies();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].original, deep + "/NOVY.CUP");
  EXPECT_EQ(entries[0].problem, "");
  const std::string held = ReadFileBytes(entries[0].copy);
  ASSERT_EQ(EnterDirectoryOfCopy(entries[0]), "");
  EXPECT_EQ(CurrentDirectory(), deep);
  ASSERT_TRUE(OpenRecoveryCopy(entries[0]).ok);
  ASSERT_TRUE(SaveBoard(currentBoard).ok);
  DropRecoveryCopyIfSaved(currentBoard);
  EXPECT_EQ(ReadFileBytes("NOVY.CUP"), held);
  EXPECT_TRUE(Copies().empty());
  RemoveDeepDirectory(kLevels, work_.path());
}

TEST(PrintableText, ControlCharactersAreEscapedAndEverythingElseKept) {
  const struct {
    const char* what;
    std::string text;
    std::string printed;
  } cases[] = {
      {"plain", "/home/a/DESKA.CUP", "/home/a/DESKA.CUP"},
      {"escape sequence", "A\x1b[2JB.CUP", "A\\x1b[2JB.CUP"},
      {"line end, tab, NUL", std::string("a\nb\tc\0d", 7), "a\\x0ab\\x09c\\x00d"},
      {"DEL", "a\x7f", "a\\x7f"},
      {"backslash", "a\\x1b", "a\\\\x1b"},
      {"UTF-8 letters", "plo\xc5\xa1n\xc3\xbd \xe2\x82\xac \xf0\x9f\x94\x8c",
       "plo\xc5\xa1n\xc3\xbd \xe2\x82\xac \xf0\x9f\x94\x8c"},
      {"C1 control as a byte (CSI)",
       "a\x9b"
       "31m",
       "a\\x9b31m"},
      {"C1 control in UTF-8",
       "a\xc2\x9b"
       "31m",
       "a\\xc2\\x9b31m"},
      {"no-break space, the first printable above ASCII", "a\xc2\xa0", "a\xc2\xa0"},
      {"Latin-2 byte", "plo\xe8ny", "plo\\xe8ny"},
      {"overlong slash", "a\xc0\xaf", "a\\xc0\\xaf"},
      {"cut sequence", "a\xe2\x82", "a\\xe2\\x82"},
      {"surrogate", "a\xed\xa0\x80", "a\\xed\\xa0\\x80"},
      {"past U+10FFFF", "a\xf4\x90\x80\x80", "a\\xf4\\x90\\x80\\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeControlCharacters(c.text), c.printed) << c.what;
  }
}

}  // namespace
