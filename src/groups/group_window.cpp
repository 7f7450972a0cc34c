#include "groups/group_window.h"

#include <algorithm>

#include "groups/group_tree.h"
#include "platform/graphics.h"
#include "platform/translation.h"
#include "render/list_line.h"

namespace {

constexpr int kWindowSteps = 10;  // windowBottom is at most this far below windowTop
// Characters of a row that stay inside the drawing area (x 20..627); the
// rest of a deep row is never built.
constexpr std::size_t kRowCharacters = (630 - 20 + 1) / 8;
constexpr std::uint8_t kCursorBrightening = 8;

struct RowColourRule {
  bool (*applies)(const GroupWindow& window, const Group* group);
  std::uint8_t colour;
};

bool IsFlagged(const GroupWindow&, const Group* g) { return (g->flags & Flagged) != 0; }
bool IsWindowTop(const GroupWindow& w, const Group* g) { return g == w.windowTop; }
bool IsWindowBottom(const GroupWindow& w, const Group* g) { return g == w.windowBottom; }
bool IsMarked(const GroupWindow&, const Group* g) { return (g->flags & Marked) != 0; }
bool Always(const GroupWindow&, const Group*) { return true; }

// The first rule that applies gives the base colour.
constexpr RowColourRule kRowColours[] = {
    {IsFlagged, 6}, {IsWindowTop, 2}, {IsWindowBottom, 4}, {IsMarked, 1}, {Always, 7},
};

char Sign(const Group* g) {
  if (g->children == nullptr) return ' ';
  return (g->flags & Expanded) != 0 ? '-' : '+';
}

void DrawGroupRow(const GroupWindow& window, Group* group, int& row) {
  DrawListLine(row, GroupRowColour(window, group), GroupRowText(group));
  ++row;
}

}  // namespace

void WindowFromTop(GroupWindow& window) {
  window.windowBottom = window.windowTop;
  for (int i = 0; i < kWindowSteps; ++i) StepDown(window.windowBottom);
}

void WindowFromBottom(GroupWindow& window) {
  window.windowTop = window.windowBottom;
  for (int i = 0; i < kWindowSteps; ++i) StepUp(window.windowTop);
}

bool InWindow(const GroupWindow& window, const Group* group) {
  Group* g = window.windowTop;
  for (int row = 0; g != nullptr && row <= kWindowSteps; ++row) {
    if (g == group) return true;
    if (g == window.windowBottom || !StepDown(g)) break;
  }
  return false;
}

std::uint8_t GroupRowColour(const GroupWindow& window, const Group* group) {
  std::uint8_t colour = 7;
  for (const RowColourRule& rule : kRowColours) {
    if (rule.applies(window, group)) {
      colour = rule.colour;
      break;
    }
  }
  return group == window.cursor ? static_cast<std::uint8_t>(colour + kCursorBrightening) : colour;
}

std::string GroupRowText(const Group* group) {
  // depth + 1 spaces, the sign, the name; cut where the drawing area ends.
  const std::size_t indent = std::min<std::size_t>(std::size_t{group->depth} + 1, kRowCharacters);
  std::string text(indent, ' ');
  text.push_back(Sign(group));
  text.append(group->name.View());
  if (text.size() > kRowCharacters) text.resize(kRowCharacters);
  return text;
}

void DrawGroupList(GroupWindow& window) {
  if (window.redraw) {
    SetFillStyle(SolidFill, 0);
    Bar(10, 10, 630, 350);
    window.redraw = false;
  }
  if (window.windowTop == nullptr) {
    DrawListLine(1, 7, Tr("V aktualnim cuprexu nejsou zadne skupiny"));
    return;
  }
  int row = 0;
  Group* g = window.windowTop;
  // windowBottom is never more than 10 steps down; the bound only guards the
  // screen against a window that lost that shape.
  while (g != window.windowBottom && row < kWindowSteps) {
    DrawGroupRow(window, g, row);
    StepDown(g);
  }
  DrawGroupRow(window, window.windowBottom, row);
}
