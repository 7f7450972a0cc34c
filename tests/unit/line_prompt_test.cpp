// The prompt for new names: which characters it keeps (judged by a save and
// a load of the name), its length limit, Enter and Esc, and the message line
// while a long name is typed.
#include "dialogs/line_prompt.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog_test_support.h"
#include "files/cup_reader.h"
#include "files/cup_writer.h"
#include "model/create.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/file_ops.h"
#include "platform/keyboard.h"
#include "render/status_bar.h"
#include "replay_harness.h"

namespace {

using namespace dialog_test;

using LinePromptTest = DialogTest;

// The board's name after a save and a load of a board that has it.
std::string NameAfterSaveAndLoad(const std::string& name) {
  Board* board = nullptr;
  NewBoard(board);
  board->name.Set(name);
  board->fileName.Set("NAME.CUP");
  EXPECT_TRUE(SaveBoard(board).ok);
  EXPECT_TRUE(LoadBoardFile("NAME.CUP").ok);
  const std::string back = currentBoard != nullptr ? currentBoard->name.Str() : "";
  FreeAllBoardsQuietly();
  return back;
}

// Every byte, as the first character and after one: the prompt keeps it
// exactly when the name comes back from the file as it was.
TEST_F(LinePromptTest, KeepsTheCharactersANameSurvivesAFileWith) {
  TempDir dir;
  ScopedChdir in(dir.path());
  ActiveFileOps().fsync = [](int) { return 0; };  // 510 saves; their durability is not tested here
  for (int c = 1; c < 256; ++c) {
    SCOPED_TRACE("character " + std::to_string(c));
    const auto ch = static_cast<std::uint8_t>(c);
    const std::string one(1, static_cast<char>(c));
    const std::string inside = "A" + one + "B";
    EXPECT_EQ(AcceptsNameCharacter("", ch), NameAfterSaveAndLoad(one) == one);
    EXPECT_EQ(AcceptsNameCharacter("A", ch), NameAfterSaveAndLoad(inside) == inside);
  }
  EXPECT_TRUE(AcceptsNameCharacter("", 'x'));
  EXPECT_FALSE(AcceptsNameCharacter("", ' ')) << "a name does not begin with a space";
  EXPECT_TRUE(AcceptsNameCharacter("A", ' '));
}

struct PromptCase {
  const char* start;
  const char* typed;  // "\b" for Backspace; ends with Enter
  bool given;         // PromptName's result
  const char* name;   // the name it leaves
};

TEST_F(LinePromptTest, PromptNameBuildsTheNameFromTheKeys) {
  const std::string sixtyFive(65, 'x');
  const PromptCase cases[] = {
      {"NONAME", "\b\b\b\b\b\bDeska 1", true, "Deska 1"},
      {"NONAME", "\b\b\b\b\b\b Z", true, "Z"},               // a space cannot begin it
      {"", "a_b@c[d]e{f}g=h;i<j>k", true, "abcdefghijk"},    // never kept by a file
      {"Nova", "\b\b\b\b", false, ""},                       // empty: no name given
      {"", sixtyFive.c_str(), true, sixtyFive.c_str() + 1},  // at most 64
      {"A", "-/:?.,09", true, "A-/:?.,09"},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\" after \"" + c.start + "\"");
    std::string name = c.start;
    PushText(c.typed);
    PushKey(kEnter);
    EXPECT_EQ(PromptName(" Novy nazev: ", name), c.given);
    EXPECT_EQ(name, c.name);
    EXPECT_TRUE(KeyboardEmpty());
  }
  std::string name = "Stary";
  PushText("XYZ");
  PushKey(kEsc);
  EXPECT_FALSE(PromptName(" Novy nazev: ", name)) << "Esc gives no name";
}

// A name longer than the line shows "~" and its end, on a line cleared whenever the
// shown part moves; nothing is drawn right of the message line.
TEST_F(LinePromptTest, ALongNameShowsItsEndWithinTheLine) {
  ShowMessage(" (N)acist, (U)lozit, ulozit j(A)ko, (G)roup manager, (K)onec");
  const std::string label = " Novy nazev skupiny: ";  // 21 characters, 56 left on the line
  const auto line = [&](const std::string& shown) {
    const Pixels saved = Snapshot();
    ShowMessage(label + shown);
    Pixels expected = Snapshot();
    Restore(saved);
    return expected;
  };
  const std::string digits = "0123456789";
  std::string typed;
  for (int i = 0; i < 6; ++i) typed += digits;  // 60 characters
  const Pixels before = Snapshot();
  PollSteps steps;
  Pixels full;
  Pixels shorter;
  steps.Then([&] {
    full = Snapshot();
    PushKey(kBackspace);
  });
  steps.Then([&] {
    shorter = Snapshot();
    PushKey(kEsc);
  });
  std::string name;
  PushText(typed);
  EXPECT_FALSE(PromptName(label, name));
  EXPECT_TRUE(steps.AllRun());
  EXPECT_EQ(RegionDiff(full, line("~" + typed.substr(5)), 10, 356, 630, 369), "");
  EXPECT_EQ(RegionDiff(shorter, line("~" + typed.substr(4, 55)), 10, 356, 630, 369), "");
  EXPECT_EQ(RegionDiff(full, before, 631, 350, 639, 479), "");
}

}  // namespace
