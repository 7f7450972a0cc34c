#include "shell/main_menu.h"

#include <cstdint>

#include "edit/edit_step.h"
#include "export/export_files.h"
#include "files/cup_reader.h"
#include "files/cup_writer.h"
#include "files/file_chooser.h"
#include "files/recovery.h"
#include "files/save_as.h"
#include "groups/group_manager.h"
#include "model/state.h"
#include "platform/file_identity.h"
#include "platform/key_codes.h"
#include "platform/key_reader.h"
#include "platform/key_table.h"
#include "platform/mouse.h"
#include "render/board_view.h"
#include "render/status_bar.h"
#include "shell/state.h"

namespace {

constexpr const char* kPrompt = " (N)acist, (U)lozit, ulozit j(A)ko, (G)roup manager, (K)onec";

// After a load: the board and the status area again, then why it failed.
void ShowLoadOutcome(const FileOutcome& outcome) {
  RedrawBoard();
  DrawStatusBar();
  ReportFileOutcome(outcome);
}

void LoadEntry() {
  HideMouse();
  ClearDrawingArea();
  const FileOutcome outcome = ChooseBoardFile();
  ShowMouse();
  ShowLoadOutcome(outcome);
}

void SaveEntry() { ReportFileOutcome(SaveBoardOverItsFile(currentBoard)); }

void SaveAsEntry() { ReportFileOutcome(SaveBoardAs(currentBoard)); }

void GroupManagerEntry() {
  if (currentBoard == nullptr) return;
  HideMouse();
  ClearDrawingArea();
  GroupManager(currentBoard);
  RedrawBoard();
  DrawStatusBar();
  ShowMouse();
}

// Writes the fabrication files and pictures beside the board's file and
// says which on the message line, where the message stays.
void ExportEntry() {
  const FileOutcome outcome = ExportBesideBoardFile(currentBoard, currentGroup);
  ReportFileOutcome(outcome);
  if (outcome.ok) menuNotice = outcome.message;
}

void LeaveEntry() {}

// The accepted codes; letters in both cases.
constexpr KeyBinding kEntries[] = {
    {'N', LoadEntry},   {'n', LoadEntry},   {'U', SaveEntry},         {'u', SaveEntry},
    {'A', SaveAsEntry}, {'a', SaveAsEntry}, {'G', GroupManagerEntry}, {'g', GroupManagerEntry},
    {'K', EditQuit},    {'k', EditQuit},    {kKeyEnter, LeaveEntry},  {kKeyEsc, LeaveEntry},
    {'E', ExportEntry}, {'e', ExportEntry},
};

}  // namespace

void ReportFileOutcome(const FileOutcome& outcome) {
  if (outcome.ok) return;
  ShowMessage(outcome.message);
  WaitForKey();
}

// Loaded as the chooser loads a file, so its older recovery copies go too.
// A file that does not exist yet names the start-up board, which U then
// writes there.
void LoadStartFile(std::string_view fileName) {
  if (currentBoard != nullptr && NameIsFree(fileName)) {
    currentBoard->fileName.Set(fileName);
    DrawStatusBar();
    ShowMessage("Novy soubor " + std::string(fileName));
    return;
  }
  const FileOutcome outcome = LoadBoardFile(fileName);
  if (outcome.ok) DropOldRecoveryCopiesOf(std::string(fileName));
  ShowLoadOutcome(outcome);
}

void OpenStartCopy(const RecoveryEntry& entry) { ShowLoadOutcome(OpenRecoveryCopy(entry)); }

void MainMenu() {
  ShowMessage(kPrompt);
  const KeyBinding* entry = nullptr;
  while (entry == nullptr) {
    std::uint8_t ascii = kNoKey;
    std::uint8_t scan = kNoKey;  // an extended key's scan code, read and dropped
    ReadKeyNoWait(ascii, scan);
    entry = FindKeyBinding(kEntries, ascii);
  }
  entry->action();
  DrawStatusBar();
  if (!menuNotice.empty()) {
    ShowMessage(menuNotice);
    menuNotice.clear();
  }
}
