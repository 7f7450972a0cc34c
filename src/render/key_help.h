#pragma once
// The key help (F1) over the drawing area: the help lines of the key tables
// under their headings, in two columns. Each column has room for 35 rows, a
// blank one before every heading but the first.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/key_table.h"

enum class HelpColumn : std::uint8_t { Left, Right };

// One key table under its heading.
struct HelpSection {
  HelpColumn column;
  std::string_view heading;
  std::vector<KeyRowInfo> rows;
};

// Whether the row has a line of the help of its own.
bool HasOwnHelpLine(const KeyRowInfo& row);
// Whether every line fits its column and the columns fit above the footer.
bool KeyHelpFits(std::span<const HelpSection> sections);
// Clears the drawing area and draws the sections and the footer.
void DrawKeyHelp(std::span<const HelpSection> sections);
