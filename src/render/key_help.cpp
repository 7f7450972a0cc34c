/*
 * Lays out the key tables' help lines in two columns, with a footer below them. KeyHelpFits counts
 * rows by the same rules by which DrawKeyHelp advances, so a change of spacing in one needs the
 * same change in the other. DrawKeyHelp itself neither clips nor checks.
 */
#include "render/key_help.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/graphics.h"
#include "platform/translation.h"
#include "render/board_view.h"
#include "render/world_line.h"

namespace {

constexpr std::string_view kFooter = N_("Libovolna klavesa: zpet");

constexpr int kKeysWidth = 11;    // characters
constexpr int kActionWidth = 26;  // characters
// At 8 pixels a character, the left column's actions start at 18 + 96 = 114 and end by 322, just
// short of 326.
constexpr int kColumnLeft[] = {18, 326};
constexpr int kFirstRowY = 16;
constexpr int kRowHeight = 9;
constexpr int kFooterY = 338;
constexpr int kHeadingColour = 14;
constexpr int kKeyColour = 15;
constexpr int kActionColour = 7;

void DrawLine(const HelpLine& line, int x, int y) {
  SetColor(kKeyColour);
  OutTextXY(x, y, Tr(line.keys));
  SetColor(kActionColour);
  OutTextXY(x + 8 * (kKeysWidth + 1), y, Tr(line.text));
}

}  // namespace

bool HasOwnHelpLine(const KeyRowInfo& row) {
  return row.help != kSameHelpLine && row.help != kNoHelpLine;
}

// Measures the translated texts, so the answer can differ between languages.
bool KeyHelpFits(std::span<const HelpSection> sections) {
  int rows[2] = {0, 0};
  for (const HelpSection& section : sections) {
    int& count = rows[static_cast<int>(section.column)];
    if (count > 0) ++count;  // the blank row before a heading
    ++count;
    if (static_cast<int>(Tr(section.heading).size()) > kActionWidth) return false;
    for (const KeyRowInfo& row : section.rows) {
      if (!HasOwnHelpLine(row)) continue;
      if (static_cast<int>(Tr(row.help.keys).size()) > kKeysWidth) return false;
      if (static_cast<int>(Tr(row.help.text).size()) > kActionWidth) return false;
      ++count;
    }
  }
  // With 35 rows the last starts at 16 + 34 * 9 = 322 and 330 is above the footer; a 36th would
  // give 339 and fail.
  const int lastRowY = kFirstRowY + (std::max(rows[0], rows[1]) - 1) * kRowHeight;
  return lastRowY + 8 < kFooterY;
}

void DrawKeyHelp(std::span<const HelpSection> sections) {
  ClearDrawingArea();
  int next[2] = {kFirstRowY, kFirstRowY};
  for (const HelpSection& section : sections) {
    const int x = kColumnLeft[static_cast<int>(section.column)];
    int& y = next[static_cast<int>(section.column)];
    // A column still at its first row has no heading yet, so it gets no blank row.
    if (y > kFirstRowY) y += kRowHeight;
    SetColor(kHeadingColour);
    OutTextXY(x, y, Tr(section.heading));
    y += kRowHeight;
    for (const KeyRowInfo& row : section.rows) {
      if (!HasOwnHelpLine(row)) continue;
      DrawLine(row.help, x, y);
      y += kRowHeight;
    }
  }
  SetColor(kHeadingColour);
  const std::string_view footer = Tr(kFooter);
  const int footerWidth = 8 * static_cast<int>(footer.size());
  OutTextXY((kAreaLeft + kAreaRight + 1 - footerWidth) / 2, kFooterY, footer);
}
