#include "groups/group_manager.h"

#include <cstdint>

#include "groups/group_tree.h"
#include "groups/group_window.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/key_reader.h"
#include "platform/key_table.h"
#include "platform/text_screen.h"

namespace {

// The window of the opening in progress; key actions reach it here because
// table entries take no arguments.
GroupWindow* open = nullptr;

void ToggleFlag(GroupFlag flag) {
  if (open->cursor != nullptr) open->cursor->flags ^= flag;
}

void MarkKey() { ToggleFlag(Marked); }
void FlagKey() { ToggleFlag(Flagged); }

void UpKey() {
  GroupWindow& w = *open;
  if (w.cursor == w.windowTop) w.redraw = StepUp(w.windowTop);
  StepUp(w.cursor);
  WindowFromTop(w);
}

void DownKey() {
  GroupWindow& w = *open;
  Group* const topBefore = w.windowTop;
  if (w.cursor == w.windowBottom) w.redraw = StepDown(w.windowBottom);
  StepDown(w.cursor);
  WindowFromBottom(w);
  // Refilling a window left short by a collapse moves its top too; the rows
  // then hold other groups and must not be drawn over the old ones.
  if (w.windowTop != topBefore) w.redraw = true;
}

void RightKey() {
  open->redraw = ExpandGroup(open->cursor);
  WindowFromTop(*open);
}

void LeftKey() {
  open->redraw = CollapseGroup(open->cursor);
  WindowFromTop(*open);
}

// The arrows and Insert act only through their scan codes.
constexpr KeyBinding kAsciiKeys[] = {{kKeySpace, MarkKey}};
constexpr KeyBinding kScanKeys[] = {
    {kScanUp, UpKey},     {kScanDown, DownKey},   {kScanRight, RightKey},
    {kScanLeft, LeftKey}, {kScanInsert, FlagKey},
};

// Runs the keys until Esc or Enter; returns the key that ended it.
std::uint8_t Browse(GroupWindow& window) {
  std::uint8_t ascii = kNoKey;
  std::uint8_t scan = kNoKey;
  do {
    DrawGroupList(window);
    ReadKeyNoWait(ascii, scan);
    if (window.windowTop != nullptr) {
      DispatchKey(kAsciiKeys, ascii);
      DispatchKey(kScanKeys, scan);
    }
  } while (ascii != kKeyEsc && ascii != kKeyEnter);
  return ascii;
}

}  // namespace

void GroupManager(Board* board) {
  GroupWindow window;
  window.windowTop = board != nullptr ? board->groups : nullptr;
  if (window.windowTop == nullptr) TextBell();
  // The cursor always starts on the first top-level group.
  window.cursor = window.windowTop;
  WindowFromTop(window);
  window.redraw = true;
  SetGroupDepths(board);
  open = &window;
  const std::uint8_t ended = Browse(window);
  open = nullptr;
  if (ended == kKeyEnter && window.cursor != nullptr) currentGroup = window.cursor;
  SetFillStyle(SolidFill, 0);
  Bar(10, 10, 630, 350);
}
