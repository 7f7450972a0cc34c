// The main menu on the message line: the keys it accepts and ignores, its
// entries, and how a failed save or load is shown.
#include "shell/main_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dialog_test_support.h"
#include "dialogs/file_chooser.h"
#include "edit/state.h"
#include "files/cup_reader.h"
#include "files/cup_writer.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"
#include "program_fixture.h"
#include "render/board_view.h"
#include "render/list_line.h"
#include "render/status_bar.h"
#include "replay_harness.h"
#include "shell/main_loop.h"

namespace {

using namespace dialog_test;

// The text of the open menu. Tests compare it as pixels, so a change of wording in the menu has to
// be made here too.
constexpr const char* kPrompt = " (N)acist, (U)lozit, ulozit j(A)ko, (G)roup manager, (K)onec";

int bells = 0;
void CountBell() { ++bells; }

// Keys pushed before MainMenu are read first. A PollSteps step runs once the menu has used them up
// and waits for more, which is the moment to take a picture of what is shown and to push the next
// key. Most tests here combine the two.
class MainMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    bells = 0;
    SetBellHook(CountBell);
    StartUp();
    // Taken after StartUp, so it is the picture that a menu closed without a change has to
    // restore.
    atStart = Snapshot();
  }

  // The message line as ShowMessage draws the text; the screen is kept.
  static Pixels MessageLine(const std::string& text) {
    const Pixels saved = Snapshot();
    ShowMessage(text);
    Pixels line = Snapshot();
    Restore(saved);
    return line;
  }
  static std::string MessageLineDiff(const Pixels& actual, const std::string& text) {
    return RegionDiff(actual, MessageLine(text), 10, 356, 630, 369);
  }
  // The whole screen as the menu leaves it after a full redraw, with the
  // message that a save leaves.
  static Pixels Redrawn() {
    const Pixels saved = Snapshot();
    RedrawBoard();
    DrawStatusBar();
    Pixels redrawn = Snapshot();
    Restore(saved);
    return redrawn;
  }
  static std::string ScreenDiff(const Pixels& actual, const Pixels& expected) {
    return RegionDiff(actual, expected, 0, 0, 639, 479);
  }

  // For tests in which every step must run. A test whose last step reports a failure when it is
  // reached calls MainMenu itself, since AllRun would demand that step.
  void Run(PollSteps& steps) {
    MainMenu();
    EXPECT_TRUE(steps.AllRun());
    EXPECT_EQ(steps.overruns(), 0);
    EXPECT_TRUE(KeyboardEmpty());
  }

  Pixels atStart;
};

TEST_F(MainMenuTest, EscAndEnterCloseLeavingOnlyTheMessageLineChanged) {
  for (std::uint8_t key : {kEsc, kEnter}) {
    PollSteps steps;
    Pixels open;
    bool mouseShown = false;
    steps.Then([&, key] {
      // The picture is taken before the key is pushed, while the menu is still open. Comparing
      // rows 356 to 369 apart from those above and below then shows that only the message line
      // differs.
      open = Snapshot();
      mouseShown = MouseVisible();
      PushKey(key);
    });
    Run(steps);
    EXPECT_EQ(MessageLineDiff(open, kPrompt), "");
    EXPECT_EQ(RegionDiff(open, atStart, 0, 0, 639, 355), "");
    EXPECT_EQ(RegionDiff(open, atStart, 0, 370, 639, 479), "");
    EXPECT_TRUE(mouseShown);
    EXPECT_EQ(ScreenDiff(Snapshot(), atStart), "");
    EXPECT_EQ(EditState, EditMode::Idle);
  }
}

// Extended keys whose scan codes are the codes of menu letters: H (Up),
// K (Left), G (Home), A (F7), N (keypad +) act only if the scan code were
// taken for a key of its own.
TEST_F(MainMenuTest, OtherKeysAreIgnoredExtendedOnesWithTheirScanCode) {
  PollSteps steps;
  Pixels open;
  Pixels afterKeys;
  steps.Then([&] {
    open = Snapshot();
    // All these keys go in at once and the next step runs only when they are used up, so equal
    // pictures mean that none of them had a visible effect. The checks of EditState and
    // BoardList->next rule out a silent quit or load.
    for (std::uint8_t scan : {0x2D, 0x48, 0x4B, 0x47, 0x41, 0x4E, 0x50}) PushScan(scan);
    PushText("xQ 1-+");
  });
  steps.Then([&] {
    afterKeys = Snapshot();
    PushKey(kEsc);
  });
  Run(steps);
  EXPECT_EQ(ScreenDiff(afterKeys, open), "");
  EXPECT_EQ(EditState, EditMode::Idle);
  EXPECT_EQ(BoardList->next, nullptr);
  EXPECT_EQ(ScreenDiff(Snapshot(), atStart), "");
}

TEST_F(MainMenuTest, KQuitsInBothCases) {
  for (char key : {'K', 'k'}) {
    // The first round leaves Quit behind, which would let the second round pass even if its key
    // did nothing.
    EditState = EditMode::Idle;
    PushKey(static_cast<std::uint8_t>(key));
    MainMenu();
    EXPECT_EQ(EditState, EditMode::Quit) << key;
    EXPECT_EQ(ScreenDiff(Snapshot(), atStart), "");
  }
}

TEST_F(MainMenuTest, GroupManagerWithoutABoardIsNotOpened) {
  currentBoard = nullptr;
  currentGroup = nullptr;
  SetFillStyle(SolidFill, 5);
  Bar(300, 300, 300, 300);  // would be cleared by the manager or a redraw
  PushKey('G');
  MainMenu();
  EXPECT_EQ(GetPixel(300, 300), 5);
  EXPECT_EQ(bells, 0);
  EXPECT_TRUE(KeyboardEmpty());
}

TEST_F(MainMenuTest, GroupManagerChoosesAGroupWithTheMouseHidden) {
  Group* second = nullptr;
  NewGroup(second, currentBoard, nullptr);
  second->name.Set("Druha");
  Group* first = currentGroup;  // shown second: the newest group is first
  PushKey('g');
  PollSteps steps;
  bool mouseShown = true;
  Pixels managerShown;
  steps.Then([&] {
    mouseShown = MouseVisible();
    managerShown = Snapshot();
    // The list shows Druha above Nova skupina, so one step down and Enter choose the older group.
    PushScan(kDown);
    PushKey(kEnter);
  });
  Run(steps);
  EXPECT_FALSE(mouseShown);
  EXPECT_TRUE(MouseVisible());
  EXPECT_EQ(AreaDiff(managerShown, Reference([] {
                       DrawListLine(0, 10, "   Druha");
                       DrawListLine(1, 4, "   Nova skupina");
                     })),
            "");
  EXPECT_EQ(currentGroup, first);
  EXPECT_EQ(ScreenDiff(Snapshot(), Redrawn()), "");
}

TEST_F(MainMenuTest, SaveWritesTheBoardFile) {
  // The order of these two matters: in is declared after dir and therefore destroyed first, while
  // dir still exists.
  TempDir dir;
  ScopedChdir in(dir.path());
  currentBoard->fileName.Set("MENU.CUP");
  PushKey('U');
  MainMenu();
  EXPECT_FALSE(ReadFileBytes(dir.File("MENU.CUP")).empty());
  EXPECT_TRUE(KeyboardEmpty());
  EXPECT_EQ(ScreenDiff(Snapshot(), Redrawn()), "");
}

// Save-as left with Esc writes nothing and says nothing.
TEST_F(MainMenuTest, SaveAsLeftWithEscLeavesTheIdleText) {
  TempDir dir;
  ScopedChdir in(dir.path());
  PushKey('a');
  PushKey(kEsc);
  MainMenu();
  EXPECT_FALSE(FileExists(dir.File("NOVY.CUP")));
  EXPECT_EQ(ScreenDiff(Snapshot(), Redrawn()), "");
}

TEST_F(MainMenuTest, FailedSaveShowsWhyAndWaitsForAKeyItConsumes) {
  TempDir dir;
  ScopedChdir in(dir.path());
  ASSERT_EQ(mkdir(dir.File("NOVY.CUP").c_str(), 0755), 0);  // cannot be replaced by a file
  PushKey('u');
  PollSteps steps;
  Pixels waiting;
  std::string message;
  steps.Then([&] {
    waiting = Snapshot();
    // Saving again fails in the same way and yields the text to expect, so the test does not
    // repeat its wording.
    message = SaveBoard(currentBoard).message;
    PushKey('k');  // read as "go on", not as the quit entry
  });
  // This step must not run: the one key pushed above has to end both the wait and the menu. A
  // second wait would land here.
  steps.Then([] { ADD_FAILURE() << "the menu waited for another key"; });
  MainMenu();
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(MessageLineDiff(waiting, message), "");
  EXPECT_EQ(EditState, EditMode::Idle);
  EXPECT_TRUE(KeyboardEmpty());
  EXPECT_EQ(MessageLineDiff(Snapshot(), std::string(kIdleMessage)), "");
}

// A board whose load stopped at the full heap holds only part of its file:
// U says so, waits for a key and leaves the file whole; save-as writes the
// part where the user says, and then U saves there too.
TEST_F(MainMenuTest, PartLoadedBoardIsNotSavedOverItsFile) {
  TempDir dir;
  ScopedChdir in(dir.path());
  const std::string file = "<CUPREX><SKUPINA><BODY>1:1,1;2:2,2;3:3,3;</BODY></SKUPINA></CUPREX>";
  WriteFileBytes(dir.File("CELA.CUP"), file);
  // Leaves 112 + 104 + 48 = 264 bytes of the heap free. With those the load gets as far as one of
  // the file's three points, as pointCount shows below, and then fails.
  const int filler = HeapFree() - 112 - 104 - 48;
  HeapTake(filler);
  EXPECT_FALSE(LoadBoardFile("CELA.CUP").ok);
  // The room is given back before the menu opens, so the refusal that follows rests on the board
  // being loaded in part and not on a heap that is still full.
  HeapGive(filler);
  ASSERT_EQ(currentBoard->pointCount, 1);
  PushKey('u');
  PollSteps steps;
  Pixels waiting;
  steps.Then([&] {
    waiting = Snapshot();
    PushKey('x');
  });
  MainMenu();
  EXPECT_TRUE(steps.AllRun());
  EXPECT_EQ(MessageLineDiff(
                waiting, "Soubor CELA.CUP byl nacten jen zcasti: ulozte ho pod jinym jmenem (A)"),
            "");
  EXPECT_TRUE(KeyboardEmpty());
  EXPECT_EQ(ReadFileBytes(dir.File("CELA.CUP")), file);

  PushKey('a');
  // Eight backspaces clear the eight characters of CELA.CUP. Only the stem is typed; the file name
  // checked below shows that .CUP is added to it.
  PushText("\b\b\b\b\b\b\b\bCAST");
  PushKey(kEnter);
  MainMenu();
  EXPECT_EQ(currentBoard->fileName.Str(), "CAST.CUP");
  EXPECT_NE(ReadFileBytes(dir.File("CAST.CUP")).find("1:1.00000,1.00000;"), std::string::npos);
  // Removed so that its return proves that a plain save now goes to the new name and is no longer
  // refused.
  std::filesystem::remove(dir.File("CAST.CUP"));
  PushKey('u');
  MainMenu();
  EXPECT_TRUE(FileExists(dir.File("CAST.CUP")));
  EXPECT_EQ(ReadFileBytes(dir.File("CELA.CUP")), file);
}

TEST_F(MainMenuTest, SaveAsRenamesSavesAndShowsTheNewName) {
  TempDir dir;
  ScopedChdir in(dir.path());
  PushKey('A');
  PushText("\b\b\b\b\b\b\b\bDESKA");
  PushKey(kEnter);
  MainMenu();
  EXPECT_EQ(currentBoard->fileName.Str(), "DESKA.CUP");
  EXPECT_FALSE(ReadFileBytes(dir.File("DESKA.CUP")).empty());
  EXPECT_FALSE(FileExists(dir.File("NOVY.CUP")));
  EXPECT_EQ(ScreenDiff(Snapshot(), Redrawn()), "");
  EXPECT_NE(ScreenDiff(Snapshot(), atStart), "");  // band 2 names the new file
}

TEST_F(MainMenuTest, LoadReplacesTheBoardAndEndsAPendingConnection) {
  TempDir dir;
  ScopedChdir in(dir.path());
  Board* start = currentBoard;
  start->name.Set("Nacteny");
  start->fileName.Set("LOAD.CUP");
  ASSERT_TRUE(SaveBoard(start).ok);
  // The name in memory is changed after the save, so finding Nacteny later proves that the board
  // came from the file.
  start->name.Set("NONAME");
  Point* anchor = nullptr;
  NewPoint(anchor, start, currentGroup, 5.0, 5.0, 0);
  // Both pointers lead into the board that is about to be replaced, so the load has to clear them
  // and leave Connecting; otherwise the next edit would work on a point of the old board.
  anchorPoint = anchor;
  hoverPoint = anchor;
  EditState = EditMode::Connecting;

  PushKey('n');
  PollSteps steps;
  bool mouseShown = true;
  steps.Then([&] {
    mouseShown = MouseVisible();
    PushKey(kEnter);
  });
  Run(steps);
  EXPECT_FALSE(mouseShown);
  EXPECT_TRUE(MouseVisible());
  ASSERT_NE(currentBoard, start);
  ASSERT_NE(currentBoard, nullptr);
  EXPECT_EQ(currentBoard->name.Str(), "Nacteny");
  EXPECT_EQ(EditState, EditMode::Idle);
  EXPECT_EQ(anchorPoint, nullptr);
  EXPECT_EQ(hoverPoint, nullptr);
  EXPECT_EQ(ScreenDiff(Snapshot(), Redrawn()), "");
}

TEST_F(MainMenuTest, EscInTheChooserKeepsTheBoardAndThePendingEdit) {
  TempDir dir;
  ScopedChdir in(dir.path());
  Board* start = currentBoard;
  start->fileName.Set("KEEP.CUP");
  ASSERT_TRUE(SaveBoard(start).ok);
  // A load that succeeds sets the mode back to Idle, so a mode still at Connecting afterwards
  // shows that Esc left the edit alone.
  EditState = EditMode::Connecting;
  PushKey('N');
  PushKey(kEsc);
  MainMenu();
  EXPECT_EQ(currentBoard, start);
  EXPECT_EQ(EditState, EditMode::Connecting);
  EXPECT_EQ(ScreenDiff(Snapshot(), Redrawn()), "");
}

TEST_F(MainMenuTest, FailedLoadIsShownBeforeTheStatusBarReturns) {
  TempDir dir;
  ScopedChdir in(dir.path());
  // An empty file is enough for the chooser to list. It is deleted while the list is open, so
  // Enter picks a name that can no longer be loaded.
  WriteFileBytes(dir.File("GONE.CUP"), "");
  Board* start = currentBoard;
  PushKey('N');
  PollSteps steps;
  Pixels waiting;
  bool mouseShown = false;
  steps.Then([&] {
    EXPECT_EQ(unlink(dir.File("GONE.CUP").c_str()), 0);
    PushKey(kEnter);
  });
  steps.Then([&] {
    waiting = Snapshot();
    mouseShown = MouseVisible();
    PushKey(' ');
  });
  Run(steps);
  const std::string message = LoadBoardFile("GONE.CUP").message;
  EXPECT_NE(message.find("GONE.CUP"), std::string::npos) << message;
  EXPECT_EQ(MessageLineDiff(waiting, message), "");
  EXPECT_TRUE(mouseShown);
  EXPECT_EQ(currentBoard, start);
  EXPECT_EQ(ScreenDiff(Snapshot(), Redrawn()), "");
}

TEST_F(MainMenuTest, ExportWritesEveryFormatBesideTheBoardFileAndSaysSo) {
  struct Case {
    const char* fileName;
    const char* stem;
    const char* message;  // shortened where the full list passes the message line
  };
  // The stem is the file name without its extension, or the whole name where there is no dot, as
  // for BEZTECKY.
  const Case cases[] = {
      {"DESKA.CUP", "DESKA", "Exportovano: DESKA.gtl .gts .gto .gm1 .drl .svg .png .zip"},
      {"ABCDEFGH.CUP", "ABCDEFGH", "Exportovano: ABCDEFGH.gtl .gts .gto .gm1 .drl .svg .png .zip"},
      {"BEZTECKY", "BEZTECKY", "Exportovano: BEZTECKY.gtl .gts .gto .gm1 .drl .svg .png .zip"},
  };
  Point* a = nullptr;
  Point* b = nullptr;
  Connection* c = nullptr;
  // This point gives the coordinates looked for in the .gtl file: 80 x 25400 = 2032000 and, with y
  // flipped, -20 x 25400 = -508000. One board unit makes 25400 there, so moving the point means
  // changing that string as well.
  NewPoint(a, currentBoard, currentGroup, 80, 20, 0);
  NewPoint(b, currentBoard, currentGroup, 10, -10, 0);
  NewConnection(c, currentBoard, a, b);
  // The points above were added to the model only. Drawing them now puts them on the screen before
  // the menu opens, as the comparison with Redrawn expects.
  RedrawBoard();
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.fileName);
    // Each round gets a fresh directory, so files of the round before cannot satisfy its checks.
    TempDir dir;
    ScopedChdir in(dir.path());
    currentBoard->fileName.Set(entry.fileName);
    PushKey('e');
    MainMenu();
    EXPECT_TRUE(KeyboardEmpty());  // no key was waited for
    for (const char* extension : {".gtl", ".gts", ".gto", ".gm1", ".drl", ".svg", ".png", ".zip"}) {
      EXPECT_FALSE(ReadFileBytes(dir.File(std::string(entry.stem) + extension)).empty())
          << extension;
    }
    // The copper holds the board: a draw ending at (80, 20), y flipped.
    EXPECT_NE(ReadFileBytes(dir.File(std::string(entry.stem) + ".gtl")).find("X2032000Y-508000"),
              std::string::npos);
    EXPECT_EQ(MessageLineDiff(Snapshot(), entry.message), "");
    // Everything but the message line as a full redraw leaves it.
    EXPECT_EQ(RegionDiff(Snapshot(), Redrawn(), 0, 0, 639, 355), "");
    EXPECT_EQ(RegionDiff(Snapshot(), Redrawn(), 0, 370, 639, 479), "");
  }
}

TEST_F(MainMenuTest, FailedExportShowsWhyAndWaitsForAKeyItConsumes) {
  TempDir dir;
  ScopedChdir in(dir.path());
  // With a directory in the way the export fails partway. The checks at the end fix what that
  // leaves: files are written in a set order, .gtl before .drl and .drl before .svg, the first
  // failure stops the rest, and those already written stay.
  ASSERT_EQ(mkdir(dir.File("NOVY.drl").c_str(), 0755), 0);  // cannot be replaced by a file
  PushKey('E');
  PollSteps steps;
  Pixels waiting;
  steps.Then([&] {
    waiting = Snapshot();
    PushKey('n');  // read as "go on", not as the load entry
  });
  steps.Then([] { ADD_FAILURE() << "the menu waited for another key"; });
  MainMenu();
  EXPECT_EQ(MessageLineDiff(waiting, "Nelze zapsat soubor NOVY.drl: je to adresar"), "");
  EXPECT_EQ(MessageLineDiff(Snapshot(), std::string(kIdleMessage)), "");
  EXPECT_TRUE(KeyboardEmpty());
  EXPECT_TRUE(FileExists(dir.File("NOVY.gtl")));  // written before the failure
  EXPECT_FALSE(FileExists(dir.File("NOVY.svg")));
  EXPECT_EQ(ScreenDiff(Snapshot(), Redrawn()), "");
}

TEST_F(MainMenuTest, ExportOfABoardLoadedInPartIsRefusedUntilSavedUnderAnotherName) {
  TempDir dir;
  ScopedChdir in(dir.path());
  currentBoard->fileName.Set("CAST.CUP");
  // The flag is set by hand in place of a load that ran out of heap; the export refuses on the
  // flag alone.
  currentBoard->partlyLoaded = true;
  PushKey('e');
  PollSteps steps;
  Pixels waiting;
  steps.Then([&] {
    waiting = Snapshot();
    PushKey(' ');
  });
  MainMenu();
  EXPECT_EQ(MessageLineDiff(waiting,
                            "Soubor CAST.CUP byl nacten jen zcasti: ulozte ho pod jinym "
                            "jmenem (A), pak exportujte"),
            "");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  currentBoard->partlyLoaded = false;  // as save-as leaves it
  PushKey('e');
  MainMenu();
  EXPECT_TRUE(FileExists(dir.File("CAST.gtl")));
  EXPECT_TRUE(FileExists(dir.File("CAST.png")));
  // An empty board has no edge to order it by.
  EXPECT_FALSE(FileExists(dir.File("CAST.zip")));
  EXPECT_EQ(MessageLineDiff(Snapshot(),
                            "Exportovano: CAST.gtl .gts .gto .gm1 .drl .svg .png (zip "
                            "ne: bez okraje)"),
            "");
}

TEST_F(MainMenuTest, ExportWithoutABoardWritesNothing) {
  TempDir dir;
  ScopedChdir in(dir.path());
  currentBoard = nullptr;
  currentGroup = nullptr;
  PushKey('e');
  MainMenu();
  // Without a board the export is skipped silently: no failure text is shown and no key is waited
  // for.
  EXPECT_TRUE(KeyboardEmpty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(MessageLineDiff(Snapshot(), std::string(kIdleMessage)), "");
}

TEST_F(MainMenuTest, ReportFileOutcomeWaitsOnlyAfterAFailure) {
  // Two keys tell the cases apart. The success leaves both, so the test itself reads 'a'; the
  // failure then waits, takes 'b' and leaves the buffer empty. Its message is still on the line
  // afterwards, so putting the idle text back is up to the caller.
  PushText("ab");
  ReportFileOutcome(FileOutcome{});
  EXPECT_EQ(ReadKey(), 'a');  // nothing consumed
  ReportFileOutcome(FileOutcome{false, "Nelze ulozit soubor X.CUP: disk je plny"});
  EXPECT_TRUE(KeyboardEmpty());  // 'b' read as "go on"
  EXPECT_EQ(MessageLineDiff(Snapshot(), "Nelze ulozit soubor X.CUP: disk je plny"), "");
}

}  // namespace
