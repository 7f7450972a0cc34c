// Every key table against itself, the key help it draws, the README's key
// tables and the manual page's key lists: a binding or a help line that is
// added, renamed or dropped in one place and not in the others fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/fab_settings_dialog.h"
#include "dialogs/file_chooser.h"
#include "dialogs/line_prompt.h"
#include "dialogs/save_as.h"
#include "groups/group_manager.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "render/key_help.h"
#include "scenario_screens.h"
#include "shell/main_keys.h"
#include "shell/main_menu.h"
#include "test_files.h"

namespace {

struct NamedTable {
  std::string name;
  std::vector<KeyRowInfo> rows;
};

// The table-wide tests below run over this list alone, so a new table is held to their rules only
// once it is added here.
std::vector<NamedTable> EveryTable() {
  return {
      {"main screen", MainScreenKeyRows()},
      {"window", WindowKeyRows()},
      {"outline", OutlineKeyRows()},
      {"menu", MainMenuKeyRows()},
      {"save as", SaveAsKeyRows()},
      {"file chooser", ChooserKeyRows()},
      {"group manager", GroupManagerKeyRows()},
      {"new name", NameKeyRows()},
  };
}

// Every key the keyboard can deliver.
std::vector<KeyRead> EveryKey() {
  // The two halves do not overlap: a plain key has a non-zero ascii and kNoKey as its scan, an
  // extended key has ascii 0 and its scan code.
  std::vector<KeyRead> keys;
  for (int ascii = 1; ascii < 255; ++ascii) keys.push_back({std::uint8_t(ascii), kNoKey});
  for (int scan = 0; scan < 255; ++scan) keys.push_back({0, std::uint8_t(scan)});
  return keys;
}

// Text and Any rows stand for a range of keys, not for one. The duplicate check counts them apart,
// or a table with such a row beside its exact keys would fail.
bool TakesOthers(const KeyRowInfo& row) {
  return row.key.kind == KeyKind::Text || row.key.kind == KeyKind::Any;
}

TEST(KeyTables, NoTwoRowsOfATableTakeTheSameKey) {
  for (const NamedTable& table : EveryTable()) {
    // Two limits per table: at most one catch-all row, and for each possible key at most one exact
    // row. Rows whose acts is false add 0 to both counts, so they may share a key with a row that
    // acts.
    int takesOthers = 0;
    for (const KeyRowInfo& row : table.rows) takesOthers += row.acts && TakesOthers(row);
    EXPECT_LE(takesOthers, 1) << table.name;
    for (const KeyRead key : EveryKey()) {
      int taken = 0;
      for (const KeyRowInfo& row : table.rows) {
        taken += row.acts && !TakesOthers(row) && KeyMatches(row.key, key);
      }
      EXPECT_LE(taken, 1) << table.name << ": ascii " << int(key.ascii) << " scan "
                          << int(key.scan);
    }
  }
}

TEST(KeyTables, BothCasesOfALetterReachTheSameRow) {
  for (const NamedTable& table : EveryTable()) {
    for (const KeyRowInfo& row : table.rows) {
      if (row.key.kind != KeyKind::Letter) continue;
      // A Letter row stores the capital, and setting bit 0x20 gives the small letter: 'A' is 0x41
      // and becomes 0x61, 'a'. The range is asserted first because this holds for letters only.
      const char upper = static_cast<char>(row.key.code);
      ASSERT_TRUE(upper >= 'A' && upper <= 'Z') << table.name;
      EXPECT_TRUE(KeyMatches(row.key, {std::uint8_t(upper), kNoKey})) << table.name;
      EXPECT_TRUE(KeyMatches(row.key, {std::uint8_t(upper | 0x20), kNoKey})) << table.name;
    }
    // Nothing binds one case of a letter alone.
    for (const KeyRowInfo& row : table.rows) {
      // The kind is tested as well as the code, since a scan code may equal a letter's code, as
      // 0x48 does 'H', without binding that letter.
      const bool letter = std::isalpha(row.key.code) != 0;
      EXPECT_FALSE(row.key.kind == KeyKind::Ascii && letter)
          << table.name << " binds '" << char(row.key.code) << "' in one case only";
    }
  }
}

// The help line a row shows: its own, or the one of the row before it.
std::vector<HelpLine> LinesOf(const std::vector<KeyRowInfo>& rows) {
  std::vector<HelpLine> lines;
  for (const KeyRowInfo& row : rows) {
    if (HasOwnHelpLine(row)) lines.push_back(row.help);
  }
  return lines;
}

// Walks up from row i to the nearest row with a line of its own: with rows {line, same, same}, i =
// 2 ends at row 0. Rows must not be empty and i must be a valid index.
HelpLine LineOfRow(const std::vector<KeyRowInfo>& rows, std::size_t i) {
  while (i > 0 && rows[i].help == kSameHelpLine) --i;
  return rows[i].help;
}

// Draws the text alone on a second screen and compares just its own cells of 8 by 8 pixels: five
// characters at x = 18 cover columns 18 to 57. The background inside the cells counts too, so
// anything drawn over it makes this false.
bool TextDrawnAt(const Pixels& screen, int x, int y, std::string_view text, int colour) {
  const Pixels alone = Drawn([&] {
    SetColor(colour);
    OutTextXY(x, y, text);
  });
  return Differences(screen, alone, x, y, x + 8 * int(text.size()) - 1, y + 7) == 0;
}

// Where the line stands in the drawn help: its keys in white and its text
// in light grey, on one of the help's rows of either column.
bool LineDrawn(const Pixels& screen, const HelpLine& line) {
  // Tries the rows 16, 25 and so on up to 331. The text starts twelve characters, 96 pixels, right
  // of the keys and must stand on the same row. These numbers have to follow the layout of
  // DrawKeyHelp.
  for (const int x : {18, 326}) {
    for (int y = 16; y < 338; y += 9) {
      if (TextDrawnAt(screen, x, y, line.keys, 15) &&
          TextDrawnAt(screen, x + 8 * 12, y, line.text, 7)) {
        return true;
      }
    }
  }
  return false;
}

TEST(KeyTables, EveryHelpLineIsDrawnAndFits) {
  const std::vector<HelpSection> sections = KeyHelpSections();
  EXPECT_TRUE(KeyHelpFits(sections));
  const Pixels screen = Drawn([&] { DrawKeyHelp(sections); });
  for (const HelpSection& section : sections) {
    // Each line is searched for on the whole screen, so this proves that it is drawn, not that it
    // stands under its heading.
    for (const HelpLine& line : LinesOf(section.rows)) {
      EXPECT_TRUE(LineDrawn(screen, line)) << section.heading << ": " << line.keys;
    }
  }
  // The keys of a drawn outline and of a new name have no lines of their own.
  EXPECT_TRUE(LinesOf(OutlineKeyRows()).empty());
  EXPECT_TRUE(LinesOf(NameKeyRows()).empty());
}

// ------------------------------------------------- the README and the manual

// A key as the README and the manual page name it.
std::string KeyName(KeyMatch key) {
  static const std::map<int, std::string> kAscii = {{kKeySpace, "Space"},
                                                    {kKeyEsc, "Esc"},
                                                    {kKeyEnter, "Enter"},
                                                    {kKeyBackspace, "Backspace"},
                                                    {kKeyTab, "Tab"}};
  static const std::map<int, std::string> kScan = {
      {kScanUp, "Up"},       {kScanDown, "Down"},          {kScanLeft, "Left"},
      {kScanRight, "Right"}, {kScanInsert, "Insert"},      {kScanDelete, "Delete"},
      {kScanF1, "F1"},       {kScanF1 + 1, "F2"},          {kScanF1 + 2, "F3"},
      {kScanAltX, "Alt+X"},  {kScanShiftTab, "Shift+Tab"}, {kScanPrintScreen, "Print Screen"}};
  switch (key.kind) {
    case KeyKind::Ascii:
      // The map is asked before the Ctrl range, since Enter, Tab and Backspace lie between 1 and
      // 26 themselves and would come out as Ctrl keys. Of the codes left, 10 gives 'A' + 9, so
      // Ctrl+J.
      if (kAscii.count(key.code) != 0) return kAscii.at(key.code);
      if (key.code >= 1 && key.code <= 26)
        return "Ctrl+" + std::string(1, char('A' + key.code - 1));
      return std::string(1, char(key.code));
    case KeyKind::Letter:
      return std::string(1, char(key.code));
    case KeyKind::Scan:
      return kScan.count(key.code) != 0 ? kScan.at(key.code) : "scan " + std::to_string(key.code);
    case KeyKind::Pointer:
      // The code indexes this list unchecked, so a Pointer row's code must be 0 to 3.
      return std::vector<std::string>{"left button", "right button", "middle button",
                                      "mouse wheel"}[key.code];
    case KeyKind::Window:
      return key.code == 0 ? "Alt+Enter" : "Ctrl+0";
    case KeyKind::Text:
      return "characters";
    case KeyKind::Any:
      return "any key";
  }
  return "";
}

// Backquotes count as blanks because they mark code in the README: a key name set in them comes
// out bare. Blanks inside the text stay.
std::string Trim(std::string text) {
  const auto blank = [](char c) { return c == ' ' || c == '`'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  while (!text.empty() && blank(text.front())) text.erase(0, 1);
  return text;
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  // Empty parts in the middle are kept, so cells keep their columns: "a||b" gives three parts. An
  // empty part at the very end is dropped, since getline finds nothing left to read.
  for (std::string part; std::getline(in, part, by);) parts.push_back(Trim(part));
  return parts;
}

// The names a README cell gives: "+ , A , a", "Up, Down", "arrows". A prompt's
// text is named by its cell as a whole.
std::vector<std::string> NamesInCell(const std::string& cell) {
  if (cell == "arrows") return {"Up", "Down", "Left", "Right"};
  if (cell.find("letters") == 0) return {"characters"};
  std::vector<std::string> names;
  for (std::string name : Split(cell, ',')) {
    // KeyName gives letters as capitals, so a small letter is raised first and then found to be a
    // repeat: "+ , A , a" yields "+" and "A". Longer names must match as written.
    if (name.size() == 1 && std::islower(name[0])) name[0] = char(std::toupper(name[0]));
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

struct ReadmeLine {
  std::string table;  // whose keys: "main screen", "menu (Esc)", ...
  std::string keys;
  std::string help;  // the Key help (F1) column
};

// The rows of the README's two key tables ("Main screen"; "The menu and its
// dialogs", whose first column names the dialog for its first row).
std::vector<ReadmeLine> ReadmeKeyLines() {
  // A README that cannot be opened gives no lines and no error here; the caller's check for an
  // empty result reports it.
  std::ifstream readme(std::string(CUPREX_SOURCE_DIR) + "/README.md");
  std::vector<ReadmeLine> lines;
  std::string section;
  std::string where;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("### ", 0) == 0) section = line.substr(4);
    if (line.rfind("| ", 0) != 0 || line.rfind("|---", 0) == 0) continue;
    // The outer bars are cut off before the split, or the first part would be empty and the
    // columns would shift by one: "| a | b |" becomes " a | b ".
    std::vector<std::string> cells = Split(line.substr(1, line.size() - 2), '|');
    if (section == "Main screen" && cells.size() == 3 && cells[0] != "Key / button") {
      lines.push_back({"main screen", cells[0], cells[2]});
    } else if (section == "The menu and its dialogs" && cells.size() == 4 && cells[0] != "Where") {
      if (!cells[0].empty()) where = cells[0];
      lines.push_back({where, cells[1], cells[3]});
    }
  }
  return lines;
}

// The README lists the window's keys in the main screen's table, so both sets of rows are joined
// for it. An unknown label fails the test here and gets no rows.
std::vector<KeyRowInfo> RowsOfReadmeTable(const std::string& table) {
  if (table == "main screen") {
    std::vector<KeyRowInfo> rows = MainScreenKeyRows();
    for (const KeyRowInfo& row : WindowKeyRows()) rows.push_back(row);
    return rows;
  }
  if (table == "menu (Esc)") return MainMenuKeyRows();
  if (table == "save as") return SaveAsKeyRows();
  if (table == "file chooser") return ChooserKeyRows();
  if (table == "group manager") return GroupManagerKeyRows();
  if (table == "new name (J)") return NameKeyRows();
  if (table == "fabrication settings (V)") return FabSettingsKeyRows();
  ADD_FAILURE() << "the README has a key table of " << table;
  return {};
}

TEST(KeyTables, TheReadmeListsEveryRowWithItsHelpLine) {
  const std::vector<ReadmeLine> readme = ReadmeKeyLines();
  ASSERT_FALSE(readme.empty());
  std::map<std::string, std::vector<std::string>> named;  // table -> key names seen
  for (const ReadmeLine& line : readme) {
    const std::vector<KeyRowInfo> rows = RowsOfReadmeTable(line.table);
    for (const std::string& name : NamesInCell(line.keys)) {
      named[line.table].push_back(name);
      const auto row = std::find_if(rows.begin(), rows.end(),
                                    [&](const KeyRowInfo& r) { return KeyName(r.key) == name; });
      if (row == rows.end()) {
        ADD_FAILURE() << "README, " << line.table << ": no row for " << name;
        continue;
      }
      // Several keys may share one help line, so the text comes from LineOfRow and not from the
      // row itself, which may hold only kSameHelpLine.
      const HelpLine help = LineOfRow(rows, std::size_t(row - rows.begin()));
      EXPECT_EQ(line.help, std::string(help.text)) << "README, " << line.table << ": " << name;
    }
  }
  // The reverse check walks a written-out list, not the tables that were found, so a table missing
  // from the README altogether fails too: named[table] is then empty and each of its rows is
  // reported.
  for (const std::string table : {"main screen", "menu (Esc)", "save as", "file chooser",
                                  "group manager", "new name (J)", "fabrication settings (V)"}) {
    for (const KeyRowInfo& row : RowsOfReadmeTable(table)) {
      const std::vector<std::string>& seen = named[table];
      EXPECT_NE(std::find(seen.begin(), seen.end(), KeyName(row.key)), seen.end())
          << "README, " << table << " does not name " << KeyName(row.key);
    }
  }
}

// The tags of the .TP lists of the manual page's section (.SH) or
// subsection (.SS) `title`: ".B Space" gives "Space", ".BR + \", \" A" gives
// "+" and "A".
std::vector<std::string> ManualTags(const std::string& title) {
  std::ifstream page(std::string(CUPREX_SOURCE_DIR) + "/docs/cuprex.1");
  std::vector<std::string> tags;
  bool inside = false;
  bool tagNext = false;
  for (std::string line; std::getline(page, line);) {
    if (line.rfind(".SH ", 0) == 0 || line.rfind(".SS ", 0) == 0) {
      // A heading of either level switches the state, so the first .SS ends a section's own list
      // and its tags count for the subsection alone.
      inside = line.substr(4) == title;
      continue;
    }
    if (!inside) continue;
    if (line == ".TP") {
      tagNext = true;
      continue;
    }
    if (!tagNext) continue;
    tagNext = false;
    // Drops the macro name before the tag. On a line without a space, find gives npos, npos + 1
    // wraps to 0 and the whole line is kept.
    std::string tag = line.substr(line.find(' ') + 1);
    for (std::string::size_type at; (at = tag.find("\\-")) != std::string::npos;) tag.erase(at, 1);
    // Turns the quoted separator into a bare comma for NamesInCell to split at: + ", " A becomes +
    // , A. The four characters replaced are quote, comma, space and quote.
    for (std::string::size_type at; (at = tag.find("\", \"")) != std::string::npos;) {
      tag.replace(at, 4, ",");
    }
    for (const std::string& name : NamesInCell(tag)) tags.push_back(name);
  }
  return tags;
}

TEST(KeyTables, TheManualPageListsEveryRow) {
  const std::map<std::string, std::vector<KeyRowInfo>> lists = {
      {"KEYS", MainScreenKeyRows()},
      {"THE MENU", MainMenuKeyRows()},
      {"Group manager", GroupManagerKeyRows()},
  };
  // Only key names are compared with the manual page, in both directions; the help texts are
  // checked against the README alone.
  for (const auto& [title, rows] : lists) {
    const std::vector<std::string> tags = ManualTags(title);
    for (const KeyRowInfo& row : rows) {
      EXPECT_NE(std::find(tags.begin(), tags.end(), KeyName(row.key)), tags.end())
          << "cuprex.1, " << title << " does not list " << KeyName(row.key);
    }
    for (const std::string& tag : tags) {
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                              [&](const KeyRowInfo& r) { return KeyName(r.key) == tag; }))
          << "cuprex.1, " << title << " lists " << tag << ", which no row binds";
    }
  }
}

}  // namespace
