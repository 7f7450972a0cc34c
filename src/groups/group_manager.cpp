#include "groups/group_manager.h"

#include <cstdint>
#include <string>

#include "dialogs/line_prompt.h"
#include "edit/group_edits.h"
#include "groups/group_tree.h"
#include "groups/group_window.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/modal_loop.h"
#include "platform/text_screen.h"
#include "platform/translation.h"
#include "render/status_bar.h"

namespace {

// An opening of the manager: what its keys act on.
struct GroupManagerSession {
  KeyRead key;
  GroupWindow& window;
  Board* board;
};
using Session = GroupManagerSession;

KeyResult ToggleFlag(Session& s, GroupFlag flag) {
  if (s.window.cursor != nullptr) s.window.cursor->flags ^= flag;
  return KeyResult::Done;
}

KeyResult MarkKey(Session& s) { return ToggleFlag(s, Marked); }
KeyResult FlagKey(Session& s) { return ToggleFlag(s, Flagged); }

KeyResult UpKey(Session& s) {
  GroupWindow& w = s.window;
  if (w.cursor == w.windowTop) w.redraw = StepUp(w.windowTop);
  StepUp(w.cursor);
  WindowFromTop(w);
  return KeyResult::Done;
}

KeyResult DownKey(Session& s) {
  GroupWindow& w = s.window;
  Group* const topBefore = w.windowTop;
  if (w.cursor == w.windowBottom) w.redraw = StepDown(w.windowBottom);
  StepDown(w.cursor);
  WindowFromBottom(w);
  // Refilling a window left short by a collapse moves its top too; the rows
  // then hold other groups and must not be drawn over the old ones.
  if (w.windowTop != topBefore) w.redraw = true;
  return KeyResult::Done;
}

KeyResult RightKey(Session& s) {
  s.window.redraw = ExpandGroup(s.window.cursor);
  WindowFromTop(s.window);
  return KeyResult::Done;
}

KeyResult LeftKey(Session& s) {
  s.window.redraw = CollapseGroup(s.window.cursor);
  WindowFromTop(s.window);
  return KeyResult::Done;
}

// After the tree changed: the rows again on a clear area, from the window's
// top, moved down just enough to show the cursor.
KeyResult ShowChangedTree(Session& s) {
  GroupWindow& w = s.window;
  SetGroupDepths(s.board);
  WindowFromTop(w);
  if (!InWindow(w, w.cursor)) {
    w.windowBottom = w.cursor;
    WindowFromBottom(w);
  }
  w.redraw = true;
  return KeyResult::Done;
}

KeyResult NewGroupKey(Session& s) {
  GroupWindow& w = s.window;
  w.cursor = EditNewGroupAfter(s.board, w.cursor);
  if (w.windowTop == nullptr) w.windowTop = w.cursor;
  return ShowChangedTree(s);
}

// A board without groups gets a top-level one: there is nothing to nest in.
KeyResult NewChildKey(Session& s) {
  GroupWindow& w = s.window;
  Group* const parent = w.cursor;
  w.cursor = EditNewChildGroup(s.board, parent);
  if (parent != nullptr) ExpandGroup(parent);
  if (w.windowTop == nullptr) w.windowTop = w.cursor;
  return ShowChangedTree(s);
}

KeyResult RenameKey(Session& s) {
  GroupWindow& w = s.window;
  std::string name = w.cursor->name.Str();
  if (PromptName(Tr(" Novy nazev skupiny: "), name)) EditRenameGroup(s.board, w.cursor, name);
  ShowMessage("");
  DrawBoardInfo();  // the current group may be the one renamed
  w.redraw = true;
  return KeyResult::Done;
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

KeyResult RemoveKey(Session& s) {
  GroupWindow& w = s.window;
  if (!GroupHoldsNothing(s.board, w.cursor)) {
    TextBeep();
    ShowMessage(Tr("Skupina neni prazdna"));
    return KeyResult::Done;
  }
  Group* const gone = w.cursor;
  w.cursor = NeighbourOutside(gone);
  if (w.windowTop == gone) w.windowTop = w.cursor;
  EditRemoveEmptyGroup(s.board, gone);
  return ShowChangedTree(s);
}

KeyResult EndKey(Session&) { return KeyResult::Ends; }

// The keys of the cursor's group act only while the window shows groups.
template <KeyResult (*action)(Session&)>
KeyResult OnShownGroup(Session& s) {
  return s.window.windowTop != nullptr ? action(s) : KeyResult::Ignored;
}

// In the order of the key help. The arrows, Insert and Delete act only
// through their scan codes.
constexpr KeyRow<Session> kManagerKeys[] = {
    {ScanKey(kScanUp), OnShownGroup<UpKey>, nullptr, {"nahoru/dolu", "posunout kurzor"}},
    {ScanKey(kScanDown), OnShownGroup<DownKey>, nullptr, kSameHelpLine},
    {ScanKey(kScanRight), OnShownGroup<RightKey>, nullptr, {"vpravo", "rozbalit skupinu"}},
    {ScanKey(kScanLeft), OnShownGroup<LeftKey>, nullptr, {"vlevo", "sbalit skupinu"}},
    {AsciiKey(kKeySpace), OnShownGroup<MarkKey>, nullptr, {"Mezernik", "oznacit skupinu"}},
    {ScanKey(kScanInsert), OnShownGroup<FlagKey>, nullptr, {"Insert", "priznak skupiny"}},
    {LetterKey('N'), NewGroupKey, nullptr, {"N", "nova skupina vedle"}},
    {LetterKey('V'), NewChildKey, nullptr, {"V", "nova podskupina"}},
    {LetterKey('J'), OnShownGroup<RenameKey>, nullptr, {"J", "prejmenovat skupinu"}},
    {ScanKey(kScanDelete), OnShownGroup<RemoveKey>, nullptr, {"Delete", "smazat prazdnou skupinu"}},
    {AsciiKey(kKeyEnter), EndKey, nullptr, {"Enter", "zvolit skupinu"}},
    {AsciiKey(kKeyEsc), EndKey, nullptr, {"Esc", "zpet bez volby"}},
};

void DrawList(Session& s) { DrawGroupList(s.window); }

}  // namespace

std::vector<KeyRowInfo> GroupManagerKeyRows() { return DescribeKeyRows<Session>(kManagerKeys); }

void GroupManager(Board* board) {
  GroupWindow window;
  window.windowTop = board != nullptr ? board->groups : nullptr;
  if (window.windowTop == nullptr) TextBell();
  // The cursor always starts on the first top-level group.
  window.cursor = window.windowTop;
  WindowFromTop(window);
  window.redraw = true;
  SetGroupDepths(board);
  Session session{{}, window, board};
  const bool chosen = RunModal<Session>(kManagerKeys, session, DrawList).key.code == kKeyEnter;
  if (chosen && window.cursor != nullptr) currentGroup = window.cursor;
  SetFillStyle(SolidFill, 0);
  Bar(10, 10, 630, 350);
}
