#include "shell/main_menu.h"

#include <cstdint>

#include "edit/commands.h"
#include "files/cup_writer.h"
#include "files/file_chooser.h"
#include "files/save_as.h"
#include "groups/group_manager.h"
#include "model/state.h"
#include "platform/mouse.h"
#include "render/board_view.h"
#include "render/status_bar.h"
#include "shell/key_input.h"
#include "shell/state.h"

namespace {

constexpr const char* kPrompt = " (N)acist, (U)lozit, ulozit j(A)ko, (G)roup manager, (K)onec";

// A load made another board current: the hover and the pending edit must not
// go on pointing into the old one.
void ForgetPreviousBoard() {
  CancelPendingEdit();
  hoverPoint = nullptr;
  prevHoverPoint = nullptr;
  hoverConnection = nullptr;
}

void LoadEntry() {
  HideMouse();
  ClearDrawingArea();
  Board* const before = currentBoard;
  const FileOutcome outcome = ChooseBoardFile();
  if (currentBoard != before) ForgetPreviousBoard();
  RedrawBoard();
  DrawStatusBar();
  ShowMouse();
  ReportFileOutcome(outcome);
}

void SaveEntry() { ReportFileOutcome(SaveBoard(currentBoard)); }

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

void QuitEntry() { EditState = EditMode::Quit; }

void LeaveEntry() {}

struct MenuEntry {
  std::uint8_t code;
  void (*action)();
};

// The twelve accepted codes; letters in both cases.
constexpr MenuEntry kEntries[] = {
    {'N', LoadEntry},   {'n', LoadEntry},   {'U', SaveEntry},         {'u', SaveEntry},
    {'A', SaveAsEntry}, {'a', SaveAsEntry}, {'G', GroupManagerEntry}, {'g', GroupManagerEntry},
    {'K', QuitEntry},   {'k', QuitEntry},   {13, LeaveEntry},         {27, LeaveEntry},
};

const MenuEntry* FindEntry(std::uint8_t code) {
  for (const MenuEntry& entry : kEntries) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

}  // namespace

void ReportFileOutcome(const FileOutcome& outcome) {
  if (outcome.ok) return;
  ShowMessage(outcome.message);
  WaitForKey();
}

void MainMenu() {
  ShowMessage(kPrompt);
  const MenuEntry* entry = nullptr;
  while (entry == nullptr) {
    std::uint8_t ascii = 255;
    std::uint8_t scan = 255;  // an extended key's scan code, read and dropped
    ReadKeyNoWait(ascii, scan);
    entry = FindEntry(ascii);
  }
  entry->action();
  DrawStatusBar();
}
