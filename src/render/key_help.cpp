/*
 * Draws the key help as two columns of text over the cleared drawing area, with a centred footer
 * below. The rows come from one constant table, and a compile-time check walks it with the same
 * spacing rule as the drawing, so a table that is too long or too wide does not build. Drawing
 * keeps one running y per column. It returns at once and does not wait for the key that the footer
 * mentions.
 */
#include "render/key_help.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/graphics.h"
#include "render/board_view.h"
#include "render/world_line.h"

namespace {

// The values serve as indexes into kColumnLeft and the two-element row counters, so they must stay
// 0 and 1.
enum class HelpColumn : std::uint8_t { Left, Right };

// One row of the help: a heading when keys is empty. A new key is one row;
// each column has room for 35 rows, a blank one before every heading but
// the first.
struct HelpRow {
  HelpColumn column;
  std::string_view keys;    // at most kKeysWidth characters
  std::string_view action;  // at most kActionWidth characters
};

// Rows of one column appear in table order; the two columns are independent of each other.
constexpr HelpRow kHelpRows[] = {
    {HelpColumn::Left, "", "HLAVNI OBRAZOVKA"},
    {HelpColumn::Left, "Mezernik", "spoj: zacatek, pak konec"},
    {HelpColumn::Left, "leve tl.", "oznacit sit, tahnout bod"},
    {HelpColumn::Left, "prave tl.", "bod pod mysi doprostred"},
    {HelpColumn::Left, "stred. tl.", "tahem posunout pohled"},
    {HelpColumn::Left, "kolecko", "zvetsit/zmensit u mysi"},
    {HelpColumn::Left, "+ A", "zvetsit"},
    {HelpColumn::Left, "- Z", "zmensit"},
    {HelpColumn::Left, "sipky", "posunout pohled"},
    {HelpColumn::Left, "L", "mrizka zapnout/vypnout"},
    {HelpColumn::Left, "G", "velikost mrizky"},
    {HelpColumn::Left, "P", "znacky bodu: zadne/1/vse"},
    {HelpColumn::Left, "E", "oznacit body s 1 spojem"},
    {HelpColumn::Left, "R", "odstranit body bez spoju"},
    {HelpColumn::Left, "Delete", "smazat spoj pod mysi"},
    {HelpColumn::Left, "Insert", "vlozit bod do spoje"},
    {HelpColumn::Left, "J", "prejmenovat desku"},
    {HelpColumn::Left, "M", "sit do aktualni skupiny"},
    {HelpColumn::Left, "O", "obrys (Mezernik,Enter,Esc)"},
    {HelpColumn::Left, "D", "smazat obrys pod mysi"},
    {HelpColumn::Left, "Ctrl+Z", "vratit posledni zmenu"},
    {HelpColumn::Left, "Ctrl+Y", "znovu provest zmenu"},
    {HelpColumn::Left, "Esc", "nabidka"},
    {HelpColumn::Left, "F1", "tato napoveda"},
    {HelpColumn::Left, "PrtSc", "snimek obrazovky (PNG)"},
    {HelpColumn::Left, "Alt+X", "konec"},
    {HelpColumn::Left, "", "OKNO"},
    {HelpColumn::Left, "Alt+Enter", "cela obrazovka"},
    {HelpColumn::Left, "Ctrl+0", "puvodni velikost okna"},
    {HelpColumn::Right, "", "NABIDKA (Esc)"},
    {HelpColumn::Right, "N", "nacist soubor"},
    {HelpColumn::Right, "U", "ulozit"},
    {HelpColumn::Right, "A", "ulozit jako"},
    {HelpColumn::Right, "G", "sprava skupin"},
    {HelpColumn::Right, "E", "export pro vyrobu desky"},
    {HelpColumn::Right, "K", "konec"},
    {HelpColumn::Right, "Enter Esc", "zavrit nabidku"},
    {HelpColumn::Right, "", "ULOZIT JAKO"},
    {HelpColumn::Right, "A-Z 0-9 ._", "pripsat (nejvyse 12)"},
    {HelpColumn::Right, "Backspace", "smazat posledni znak"},
    {HelpColumn::Right, "Enter", "ulozit"},
    {HelpColumn::Right, "Esc", "zrusit"},
    {HelpColumn::Right, "", "VYBER SOUBORU"},
    {HelpColumn::Right, "sipky", "posunout vyber"},
    {HelpColumn::Right, "Enter", "nacist"},
    {HelpColumn::Right, "Esc", "nenacist nic"},
    {HelpColumn::Right, "", "SPRAVA SKUPIN"},
    {HelpColumn::Right, "nahoru/dolu", "posunout kurzor"},
    {HelpColumn::Right, "vpravo", "rozbalit skupinu"},
    {HelpColumn::Right, "vlevo", "sbalit skupinu"},
    {HelpColumn::Right, "Mezernik", "oznacit skupinu"},
    {HelpColumn::Right, "Insert", "priznak skupiny"},
    {HelpColumn::Right, "N", "nova skupina vedle"},
    {HelpColumn::Right, "V", "nova podskupina"},
    {HelpColumn::Right, "J", "prejmenovat skupinu"},
    {HelpColumn::Right, "Delete", "smazat prazdnou skupinu"},
    {HelpColumn::Right, "Enter", "zvolit skupinu"},
    {HelpColumn::Right, "Esc", "zpet bez volby"},
};

constexpr std::string_view kFooter = "Libovolna klavesa: zpet";

// With 8-pixel characters and one blank between the parts, a row spans 8 * (11 + 1 + 26) = 304
// pixels. The left column thus ends at 18 + 304 = 322, just short of the right one at 326. RowsFit
// tests the texts against these widths but not the columns against each other, so a wider limit
// needs new column positions too.
constexpr int kKeysWidth = 11;    // characters
constexpr int kActionWidth = 26;  // characters
constexpr int kColumnLeft[] = {18, 326};
constexpr int kFirstRowY = 16;
constexpr int kRowHeight = 9;
constexpr int kFooterY = 338;
constexpr int kHeadingColour = 14;
constexpr int kKeyColour = 15;
constexpr int kActionColour = 7;

// Lengths are counted in bytes, which equals characters only while the texts stay plain ASCII.
constexpr bool RowsFit() {
  int rows[2] = {0, 0};
  for (const HelpRow& row : kHelpRows) {
    if (static_cast<int>(row.keys.size()) > kKeysWidth) return false;
    if (static_cast<int>(row.action.size()) > kActionWidth) return false;
    int& count = rows[static_cast<int>(row.column)];
    // Must match the spacing in DrawKeyHelp, or the check would measure a different layout from
    // the one drawn.
    if (row.keys.empty() && count > 0) ++count;  // the blank row before a heading
    ++count;
  }
  // The longer column decides. 35 rows put the last at 16 + 34 * 9 = 322, and 322 + 8 = 330 is
  // above the footer at 338; a 36th would reach 339 and fail.
  const int lastRowY = kFirstRowY + (std::max(rows[0], rows[1]) - 1) * kRowHeight;
  return lastRowY + 8 < kFooterY;
}
static_assert(RowsFit(), "the key help is wider or longer than the drawing area");

void DrawRow(const HelpRow& row, int y) {
  const int x = kColumnLeft[static_cast<int>(row.column)];
  if (row.keys.empty()) {
    SetColor(kHeadingColour);
    OutTextXY(x, y, row.action);
    return;
  }
  SetColor(kKeyColour);
  OutTextXY(x, y, row.keys);
  SetColor(kActionColour);
  // Actions start 12 characters in, 96 pixels from the column's left edge, however short the key
  // name is, so they line up.
  OutTextXY(x + 8 * (kKeysWidth + 1), y, row.action);
}

}  // namespace

void DrawKeyHelp() {
  ClearDrawingArea();
  int next[2] = {kFirstRowY, kFirstRowY};
  for (const HelpRow& row : kHelpRows) {
    int& y = next[static_cast<int>(row.column)];
    // A column still at its first y has no rows yet, so its opening heading gets no gap above it.
    if (row.keys.empty() && y > kFirstRowY) y += kRowHeight;
    DrawRow(row, y);
    y += kRowHeight;
  }
  SetColor(kHeadingColour);
  // The footer's 23 characters make 184 pixels; half of what remains of the area's width goes on
  // each side.
  const int footerWidth = 8 * static_cast<int>(kFooter.size());
  OutTextXY((kAreaLeft + kAreaRight + 1 - footerWidth) / 2, kFooterY, kFooter);
}
