#include "groups/group_manager.h"

#include <cstdint>
#include <string>

#include "edit/group_edits.h"
#include "files/line_prompt.h"
#include "groups/group_tree.h"
#include "groups/group_window.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/key_reader.h"
#include "platform/key_table.h"
#include "platform/text_screen.h"
#include "render/status_bar.h"

namespace {

// The window and the board of the opening in progress; key actions reach
// them here because table entries take no arguments.
GroupWindow* open = nullptr;
Board* openBoard = nullptr;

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

// After the tree changed: the rows again on a clear area, from the window's
// top, moved down just enough to show the cursor.
void ShowChangedTree() {
  GroupWindow& w = *open;
  SetGroupDepths(openBoard);
  WindowFromTop(w);
  if (!InWindow(w, w.cursor)) {
    w.windowBottom = w.cursor;
    WindowFromBottom(w);
  }
  w.redraw = true;
}

void NewGroupKey() {
  GroupWindow& w = *open;
  w.cursor = EditNewGroupAfter(openBoard, w.cursor);
  if (w.windowTop == nullptr) w.windowTop = w.cursor;
  ShowChangedTree();
}

// A board without groups gets a top-level one: there is nothing to nest in.
void NewChildKey() {
  GroupWindow& w = *open;
  Group* const parent = w.cursor;
  w.cursor = EditNewChildGroup(openBoard, parent);
  if (parent != nullptr) ExpandGroup(parent);
  if (w.windowTop == nullptr) w.windowTop = w.cursor;
  ShowChangedTree();
}

void RenameKey() {
  GroupWindow& w = *open;
  std::string name = w.cursor->name.Str();
  if (PromptName(" Novy nazev skupiny: ", name)) EditRenameGroup(openBoard, w.cursor, name);
  ShowMessage("");
  DrawBoardInfo();  // the current group may be the one renamed
  w.redraw = true;
}

// The group after the cursor's subtree in display order, else the one
// before it, else none.
Group* NeighbourOutside(Group* group) {
  for (Group* g = group; g != nullptr; g = g->parent) {
    if (g->next != nullptr) return g->next;
  }
  Group* before = group;
  return StepUp(before) ? before : nullptr;
}

void RemoveKey() {
  GroupWindow& w = *open;
  if (!GroupHoldsNothing(openBoard, w.cursor)) {
    TextBeep();
    ShowMessage("Skupina neni prazdna");
    return;
  }
  Group* const gone = w.cursor;
  w.cursor = NeighbourOutside(gone);
  if (w.windowTop == gone) w.windowTop = w.cursor;
  EditRemoveEmptyGroup(openBoard, gone);
  ShowChangedTree();
}

// The arrows, Insert and Delete act only through their scan codes.
constexpr KeyBinding kAsciiKeys[] = {{kKeySpace, MarkKey}, {'J', RenameKey}, {'j', RenameKey}};
constexpr KeyBinding kScanKeys[] = {
    {kScanUp, UpKey},     {kScanDown, DownKey},   {kScanRight, RightKey},
    {kScanLeft, LeftKey}, {kScanInsert, FlagKey}, {kScanDelete, RemoveKey},
};
// Keys that act also on a board without groups.
constexpr KeyBinding kTreeKeys[] = {
    {'N', NewGroupKey}, {'n', NewGroupKey}, {'V', NewChildKey}, {'v', NewChildKey}};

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
    DispatchKey(kTreeKeys, ascii);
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
  openBoard = board;
  const std::uint8_t ended = Browse(window);
  open = nullptr;
  openBoard = nullptr;
  if (ended == kKeyEnter && window.cursor != nullptr) currentGroup = window.cursor;
  SetFillStyle(SolidFill, 0);
  Bar(10, 10, 630, 350);
}
