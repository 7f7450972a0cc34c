/*
 * Lists the board's fabrication settings and changes the one under the cursor. RunModal is given
 * the key table and DrawRows; the key handlers move the cursor or edit, and the redraw flag
 * decides whether the list is drawn again. Each new value, typed or stepped to, goes as text
 * through ApplyValue, which tries it on a copy of the settings before handing the whole set to
 * EditFabSettings. The footer is built from the same key table, so the help follows the keys.
 */
#include "dialogs/fab_settings_dialog.h"

#include <string>
#include <string_view>

#include "dialogs/line_prompt.h"
#include "edit/edit_keys.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/modal_loop.h"
#include "platform/text_screen.h"
#include "platform/translation.h"
#include "render/board_view.h"
#include "render/list_line.h"
#include "render/status_bar.h"

namespace {

// One row a setting, in the file's order.
struct SettingRow {
  std::string_view label;
  std::string_view hint;  // after the value
};

// The order must be that of FabSetting: SettingAt casts a row number to a setting, and PromptValue
// casts back to find the label. The texts are only marked here and are translated when drawn.
constexpr SettingRow kRows[kFabSettingCount] = {
    {N_("Delka jednotky"), N_("(0.0396875: 64 jednotek = 2,54 mm)")},
    {N_("Sirka spoje"), ""},
    {N_("Prumer plosky"), ""},
    {N_("Prumer vrtani"), N_("(mensi nez ploska)")},
    {N_("Izolace"), N_("(mezi dvema sitemi)")},
    {N_("Odstup od okraje"), ""},
    {N_("Skupina okraje"), N_("(jeji obrysy jsou okraj desky)")},
    {N_("Okraj kolem medi"), N_("(bez skupiny okraje)")},
    {N_("Maska navic"), N_("(kolem kazde plosky)")},
    {N_("Plosky"), N_("(KONCE, VSECHNY, ZADNE, OZNACENE)")},
    {N_("Strana medi"), N_("(HORNI, DOLNI)")},
    {N_("Prokovene otvory"), N_("(ANO, NE)")},
};

constexpr int kTitleRow = 1;
constexpr int kFirstRow = 3;
// Twelve settings from row 3 end on row 14; a fifteenth would land on the footer.
constexpr int kFooterRow = 17;
// The longest labels here have 16 characters, which leaves two spaces before the value.
constexpr std::size_t kLabelWidth = 18;
constexpr std::size_t kValueWidth = 14;
constexpr std::uint8_t kTitleColour = 14;
constexpr std::uint8_t kRowColour = 7;
constexpr std::uint8_t kCursorColour = 15;
constexpr std::uint8_t kFooterColour = 3;
constexpr std::size_t kMaxValueText = 20;

// An opening of the dialog.
struct SettingsDialog {
  KeyRead key;
  Board* board;
  std::size_t cursor = 0;  // the chosen setting
  bool redraw = true;      // the whole list again
};

FabSetting SettingAt(std::size_t row) { return static_cast<FabSetting>(row); }

// Fills up with spaces but never cuts: "Sirka spoje" gets 7 to reach 18, while a longer text stays
// whole and pushes what follows to the right. The width counts bytes.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// These settings step through fixed values on Enter and have their values translated for display;
// the others are typed.
bool IsChoice(FabSetting setting) {
  return setting == FabSetting::Pads || setting == FabSetting::Side ||
         setting == FabSetting::Plated;
}

// For display only: the unit, the translation and the word for an empty group are not part of the
// value that ApplyValue reads.
std::string ValueText(const FabSettings& settings, FabSetting setting) {
  std::string value = FabSettingText(settings, setting);
  if (FabSettingIsLength(setting)) return value + " mm";
  if (setting == FabSetting::EdgeGroup && value.empty()) return std::string(Tr("(zadna)"));
  if (IsChoice(setting)) return std::string(Tr(value));
  return value;
}

std::string RowText(const FabSettings& settings, std::size_t row) {
  std::string text = Padded(std::string(Tr(kRows[row].label)), kLabelWidth);
  text += Padded(ValueText(settings, SettingAt(row)), kValueWidth);
  text += Tr(kRows[row].hint);
  return text;
}

// The keys as their rows' help lines name them: "nahoru/dolu: vyber   ...".
std::string FooterText();

// Draws only when the flag is set, and clears it first, so further calls cost nothing until a key
// asks for a redraw.
void DrawRows(SettingsDialog& dialog) {
  if (!dialog.redraw) return;
  dialog.redraw = false;
  ClearDrawingArea();
  DrawListLine(kTitleRow, kTitleColour, Tr("NASTAVENI VYROBY DESKY"));
  for (std::size_t row = 0; row < kFabSettingCount; ++row) {
    const std::uint8_t colour = row == dialog.cursor ? kCursorColour : kRowColour;
    DrawListLine(kFirstRow + static_cast<int>(row), colour, RowText(dialog.board->fab, row));
  }
  DrawListLine(kFooterRow, kFooterColour, FooterText());
}

// Digits and decimal marks only, so a minus sign or an exponent cannot be typed.
bool IsValueCharacter(std::string_view, std::uint8_t c) {
  return (c >= '0' && c <= '9') || c == '.' || c == ',';
}

// The text typed for a setting, from an empty line (the label names the
// present value); false after Esc. A group's name may be typed empty: no
// group, the rectangle around the copper.
bool PromptValue(const FabSettings& settings, FabSetting setting, std::string& text) {
  const std::string label = " " + std::string(Tr(kRows[static_cast<std::size_t>(setting)].label)) +
                            " (" + ValueText(settings, setting) + "): ";
  // Only here does empty text count as a value, and the length is bounded by the size of a name's
  // storage. For a number, Enter on an empty line changes nothing, just as Esc does.
  if (setting == FabSetting::EdgeGroup) {
    return PromptText(label, text, sizeof(NameStr::text), AcceptsNameCharacter) == kKeyEnter;
  }
  if (PromptText(label, text, kMaxValueText, IsValueCharacter) != kKeyEnter || text.empty()) {
    return false;
  }
  // Done before the text reaches the settings: "0,25" becomes "0.25".
  for (char& c : text) c = c == ',' ? '.' : c;  // a decimal comma, as Czech writes it
  return true;
}

// The choice after the present one, round.
std::string NextChoice(const FabSettings& settings, FabSetting setting) {
  // Steps a copy and returns its untranslated text, so a choice takes the same path through
  // ApplyValue as a typed value.
  FabSettings next = settings;
  switch (setting) {
    case FabSetting::Pads:
      // The remainder leads from the last of the four rules back to the first: 3 + 1 gives 0.
      next.pads = static_cast<PadRule>((static_cast<int>(settings.pads) + 1) % 4);
      break;
    case FabSetting::Side:
      next.side = settings.side == CopperSide::Top ? CopperSide::Bottom : CopperSide::Top;
      break;
    // Plated is the one choice left; settings that are not choices must not come here, or they
    // would flip it.
    default:
      next.plated = !settings.plated;
      break;
  }
  return FabSettingText(next, setting);
}

// A change that the settings refuse is said on the message line with the
// bell, and nothing changes.
void ApplyValue(SettingsDialog& dialog, FabSetting setting, std::string_view text) {
  // Works on a copy, so a refusal leaves the board's settings as they were. The set is checked as
  // a whole once the value is read, because a value can be acceptable alone and still clash with
  // another setting.
  FabSettings changed = dialog.board->fab;
  std::string why;
  if (!SetFabSettingFromText(changed, setting, text, why) || !FabSettingsConsistent(changed, why)) {
    TextBeep();
    ShowMessage(TrFill(" Nelze nastavit: %s", {Tr(why)}));
    return;
  }
  EditFabSettings(changed);
  // Clears the refusal that an earlier attempt may have left on the message line.
  ShowMessage("");
}

// The cursor stops at both ends of the list instead of going round; a key that cannot move it is
// reported as ignored.
KeyResult UpKey(SettingsDialog& dialog) {
  if (dialog.cursor == 0) return KeyResult::Ignored;
  --dialog.cursor;
  return KeyResult::Done;
}

KeyResult DownKey(SettingsDialog& dialog) {
  if (dialog.cursor + 1 == kFabSettingCount) return KeyResult::Ignored;
  ++dialog.cursor;
  return KeyResult::Done;
}

// Enter: a choice goes to the next one; a length or a name is typed.
KeyResult EditKey(SettingsDialog& dialog) {
  const FabSetting setting = SettingAt(dialog.cursor);
  if (IsChoice(setting)) {
    ApplyValue(dialog, setting, NextChoice(dialog.board->fab, setting));
    return KeyResult::Done;
  }
  std::string text;
  if (PromptValue(dialog.board->fab, setting, text)) {
    ApplyValue(dialog, setting, text);
  } else {
    ShowMessage("");
  }
  return KeyResult::Done;
}

KeyResult CloseKey(SettingsDialog&) { return KeyResult::Ends; }

void Redraw(SettingsDialog& dialog) { dialog.redraw = true; }

// Up and Down share one help line, so Down's row carries kSameHelpLine and the footer skips it.
// Esc ends the dialog and needs no redraw.
constexpr KeyRow<SettingsDialog> kSettingsKeys[] = {
    {ScanKey(kScanUp), UpKey, Redraw, {"nahoru/dolu", "vyber"}},
    {ScanKey(kScanDown), DownKey, Redraw, kSameHelpLine},
    {AsciiKey(kKeyEnter), EditKey, Redraw, {"Enter", "zmenit"}},
    {AsciiKey(kKeyEsc), CloseKey, nullptr, {"Esc", "zpet"}},
};

// Defined after the table it reads, though DrawRows above already calls it. The untranslated
// result is "nahoru/dolu: vyber   Enter: zmenit   Esc: zpet".
std::string FooterText() {
  std::string text;
  for (const KeyRow<SettingsDialog>& row : kSettingsKeys) {
    if (row.help == kSameHelpLine || row.help == kNoHelpLine) continue;
    if (!text.empty()) text += "   ";
    text.append(Tr(row.help.keys)).append(": ").append(Tr(row.help.text));
  }
  return text;
}

}  // namespace

std::vector<KeyRowInfo> FabSettingsKeyRows() {
  return DescribeKeyRows<SettingsDialog>(kSettingsKeys);
}

// Without a board nothing opens. The dialog keeps the pointer and reads the settings through it at
// each drawing, so the board must last until RunModal returns.
void FabSettingsDialog(Board* board) {
  if (board == nullptr) return;
  SettingsDialog dialog{{}, board};
  ShowMessage("");
  RunModal<SettingsDialog>(kSettingsKeys, dialog, DrawRows);
  ClearDrawingArea();
}
