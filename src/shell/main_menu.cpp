#include "shell/main_menu.h"

#include <cstdint>

#include "dialogs/fab_settings_dialog.h"
#include "dialogs/file_chooser.h"
#include "dialogs/save_as.h"
#include "edit/edit_step.h"
#include "edit/state.h"
#include "export/export_files.h"
#include "files/cup_reader.h"
#include "files/cup_writer.h"
#include "files/recovery.h"
#include "groups/group_manager.h"
#include "model/state.h"
#include "platform/file_identity.h"
#include "platform/key_codes.h"
#include "platform/key_reader.h"
#include "platform/modal_loop.h"
#include "platform/mouse.h"
#include "platform/state.h"
#include "platform/translation.h"
#include "render/board_view.h"
#include "render/status_bar.h"
#include "shell/state.h"

namespace {

constexpr std::string_view kPrompt =
    N_(" (N)acist, (U)lozit, ulozit j(A)ko, (G)roup manager, (K)onec");

// The menu waits for one of its keys; each ends it.
struct Menu {
  KeyRead key;
};

// After a load: the board and the status area again, then why it failed.
void ShowLoadOutcome(const FileOutcome& outcome) {
  RedrawBoard();
  DrawStatusBar();
  ReportFileOutcome(outcome);
}

KeyResult LoadEntry(Menu&) {
  HideMouse();
  ClearDrawingArea();
  const FileOutcome outcome = ChooseBoardFile();
  ShowMouse();
  ShowLoadOutcome(outcome);
  return KeyResult::Ends;
}

KeyResult SaveEntry(Menu&) {
  ReportFileOutcome(SaveBoardOverItsFile(currentBoard));
  return KeyResult::Ends;
}

KeyResult SaveAsEntry(Menu&) {
  ReportFileOutcome(SaveBoardAs(currentBoard));
  return KeyResult::Ends;
}

KeyResult GroupManagerEntry(Menu&) {
  if (currentBoard == nullptr) return KeyResult::Ends;
  HideMouse();
  ClearDrawingArea();
  GroupManager(currentBoard);
  RedrawBoard();
  DrawStatusBar();
  ShowMouse();
  return KeyResult::Ends;
}

// Writes the fabrication files and pictures beside the board's file and
// says which on the message line, where the message stays.
KeyResult ExportEntry(Menu&) {
  ReportFileOutcome(ExportBesideBoardFile(currentBoard, currentGroup));
  return KeyResult::Ends;
}

KeyResult SettingsEntry(Menu&) {
  if (currentBoard == nullptr) return KeyResult::Ends;
  HideMouse();
  FabSettingsDialog(currentBoard);
  RedrawBoard();
  DrawStatusBar();
  ShowMouse();
  return KeyResult::Ends;
}

KeyResult QuitEntry(Menu&) {
  EditQuit();
  return KeyResult::Ends;
}

KeyResult LeaveEntry(Menu&) { return KeyResult::Ends; }

// In the order of the key help; every other key is read and dropped.
constexpr KeyRow<Menu> kEntries[] = {
    {LetterKey('N'), LoadEntry, nullptr, {"N", "nacist soubor"}},
    {LetterKey('U'), SaveEntry, nullptr, {"U", "ulozit"}},
    {LetterKey('A'), SaveAsEntry, nullptr, {"A", "ulozit jako"}},
    {LetterKey('G'), GroupManagerEntry, nullptr, {"G", "sprava skupin"}},
    {LetterKey('E'), ExportEntry, nullptr, {"E", "export pro vyrobu desky"}},
    {LetterKey('V'), SettingsEntry, nullptr, {"V", "nastaveni vyroby"}},
    {LetterKey('K'), QuitEntry, nullptr, {"K", "konec"}},
    {AsciiKey(kKeyEnter), LeaveEntry, nullptr, {"Enter Esc", "zavrit nabidku"}},
    {AsciiKey(kKeyEsc), LeaveEntry, nullptr, kSameHelpLine},
};

}  // namespace

void ReportFileOutcome(const FileOutcome& outcome) {
  if (outcome.ok) return;
  ShowMessage(outcome.message);
  WaitForKey();
}

// A file that does not exist yet names the start-up board, which U then
// writes there.
void LoadStartFile(std::string_view fileName) {
  if (currentBoard != nullptr && NameIsFree(fileName)) {
    currentBoard->fileName.Set(fileName);
    DrawStatusBar();
    ShowMessage(TrFill("Novy soubor %s", {fileName}));
    return;
  }
  ShowLoadOutcome(LoadBoardFile(fileName));
}

void OpenStartCopy(const RecoveryEntry& entry) { ShowLoadOutcome(OpenRecoveryCopy(entry)); }

std::vector<KeyRowInfo> MainMenuKeyRows() { return DescribeKeyRows<Menu>(kEntries); }

void MainMenu() {
  ShowMessage(Tr(kPrompt));
  Menu menu;
  RunModal<Menu>(kEntries, menu);
  DrawStatusBar();
  ShowNotice();
}
