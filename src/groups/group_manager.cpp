#include "groups/group_manager.h"

#include <cstdint>

#include "groups/group_tree.h"
#include "groups/group_window.h"
#include "groups/state.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/text_screen.h"
#include "shell/key_input.h"

namespace {

constexpr std::uint8_t kSpace = 32;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;

void ToggleFlag(GroupFlag flag) {
  if (cursor != nullptr) cursor->flags ^= flag;
}

void MarkKey() { ToggleFlag(Marked); }
void FlagKey() { ToggleFlag(Flagged); }

void UpKey() {
  if (cursor == windowTop) redraw = StepUp(windowTop);
  StepUp(cursor);
  WindowFromTop();
}

void DownKey() {
  Group* const topBefore = windowTop;
  if (cursor == windowBottom) redraw = StepDown(windowBottom);
  StepDown(cursor);
  WindowFromBottom();
  // Refilling a window left short by a collapse moves its top too; the rows
  // then hold other groups and must not be drawn over the old ones.
  if (windowTop != topBefore) redraw = true;
}

void RightKey() {
  redraw = ExpandGroup(cursor);
  WindowFromTop();
}

void LeftKey() {
  redraw = CollapseGroup(cursor);
  WindowFromTop();
}

// The arrows and Insert act only through their scan codes.
constexpr KeyBinding kAsciiKeys[] = {{kSpace, MarkKey}};
constexpr KeyBinding kScanKeys[] = {
    {72, UpKey}, {80, DownKey}, {77, RightKey}, {75, LeftKey}, {82, FlagKey},
};

}  // namespace

void GroupManager(Board* board) {
  windowTop = board != nullptr ? board->groups : nullptr;
  if (windowTop == nullptr) TextBell();
  // The cursor always starts on the first top-level group.
  cursor = windowTop;
  WindowFromTop();
  redraw = true;
  SetGroupDepths(board);
  std::uint8_t ascii = 255;
  std::uint8_t scan = 255;
  do {
    DrawGroupList();
    ReadKeyNoWait(ascii, scan);
    if (windowTop != nullptr) {
      DispatchKey(kAsciiKeys, ascii);
      DispatchKey(kScanKeys, scan);
    }
  } while (ascii != kEsc && ascii != kEnter);
  if (ascii == kEnter && cursor != nullptr) currentGroup = cursor;
  SetFillStyle(SolidFill, 0);
  Bar(10, 10, 630, 350);
  // Nothing of the manager outlives its opening.
  windowTop = windowBottom = cursor = nullptr;
  redraw = false;
}
