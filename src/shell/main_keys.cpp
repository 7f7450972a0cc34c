#include "shell/main_keys.h"

#include <string>

#include "check/live_check.h"
#include "check/state.h"
#include "dialogs/file_chooser.h"
#include "dialogs/line_prompt.h"
#include "dialogs/save_as.h"
#include "edit/commands.h"
#include "edit/edit_keys.h"
#include "edit/edit_step.h"
#include "edit/outline_drawing.h"
#include "edit/state.h"
#include "groups/group_manager.h"
#include "model/state.h"
#include "platform/key_codes.h"
#include "platform/modal_loop.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"
#include "platform/translation.h"
#include "render/board_view.h"
#include "render/key_help.h"
#include "render/state.h"
#include "render/status_bar.h"
#include "shell/main_menu.h"
#include "shell/screen_keys.h"
#include "shell/waiting_keys.h"
#include "view/commands.h"
#include "view/state.h"

namespace {

// What a main-screen key acts on: the key and where the mouse stood.
struct MainScreen {
  KeyRead key;
  int mouseX = 0;
  int mouseY = 0;
};

using Row = KeyRow<MainScreen>;

// ---------------------------------------------------------------- redraws

void Board(MainScreen&) { RedrawBoard(); }

void BoardAndZoom(MainScreen&) {
  RedrawBoard();
  DrawZoomAndMouse();
}

void StatusArea(MainScreen&) { DrawStatusBar(); }

// ---------------------------------------------------------------- actions

// A command of the model, the view or the edit as a row's action.
template <void (*command)()>
KeyResult Run(MainScreen&) {
  command();
  return KeyResult::Done;
}

// A command that may have nothing to do: then the bell, nothing else.
template <bool (*command)()>
KeyResult Try(MainScreen&) {
  return command() ? KeyResult::Done : KeyResult::Refused;
}

// A command at the mouse's place on the screen.
template <void (*command)(int column, int row)>
KeyResult AtMouse(MainScreen& screen) {
  command(screen.mouseX, screen.mouseY);
  return KeyResult::Done;
}

// Panning redraws also when the origin stood at its bound.
template <PanDirection direction>
KeyResult PanKey(MainScreen&) {
  Pan(direction);
  return KeyResult::Done;
}

void ToggleGrid() { gridOn = !gridOn; }

void NextMarkerMode() { pointMarkerMode = static_cast<std::uint8_t>((pointMarkerMode + 1) % 3); }

void ToggleCopperView() { copperView = !copperView; }

void MarkDanglingOfCurrent() { MarkDanglingPoints(currentBoard); }

// J: the name on the status bar and in the file.
KeyResult RenameBoardKey(MainScreen&) {
  if (currentBoard == nullptr) return KeyResult::Ignored;
  std::string name = currentBoard->name.Str();
  if (PromptName(Tr(" Novy nazev cuprexu: "), name)) EditRenameBoard(name);
  return KeyResult::Done;
}

// F1: the help until any key, which does nothing else; then the board.
void ShowKeyHelp() {
  HideMouse();
  DrawKeyHelp(KeyHelpSections());
  WaitForKey();
  RedrawBoard();
  ShowMouse();
}

// Alt+X: the loop ends on it (MainLoopPass).
void Quit() {}

// F3: the findings come or go with the board; the count on the message line
// goes with them.
void CheckShownOrNot(MainScreen&) {
  RedrawBoard();
  if (!checkShown) ShowMessage(kIdleMessage);
}

// Tab and Shift+Tab: nothing while the check is not shown, the bell with no
// finding to go to.
template <bool forwards>
KeyResult VisitKey(MainScreen&) {
  switch (VisitFinding(forwards)) {
    case VisitResult::NotShown:
      return KeyResult::Ignored;
    case VisitResult::None:
      return KeyResult::Refused;
    case VisitResult::Moved:
      break;
  }
  return KeyResult::Done;
}

constexpr std::uint8_t kView = kActsWhileOutlining;
using enum PointerInput;

// In the order of the key help. The view's keys change only what is shown
// and act also while an outline is drawn.
constexpr Row kMainScreenRows[] = {
    {AsciiKey(kKeySpace), Run<EditSpaceKey>, nullptr, {"Mezernik", "spoj: zacatek, pak konec"}},
    {PointerRow(LeftButton), nullptr, nullptr, {"leve tl.", "oznacit sit, tahnout bod"}},
    {PointerRow(RightButton), nullptr, nullptr, {"prave tl.", "bod pod mysi doprostred"}},
    {PointerRow(MiddleButton), nullptr, nullptr, {"stred. tl.", "tahem posunout pohled"}},
    {PointerRow(Wheel), nullptr, nullptr, {"kolecko", "zvetsit/zmensit u mysi"}},
    {AsciiKey('+'), Run<ZoomIn>, BoardAndZoom, {"+ A", "zvetsit"}, kView},
    {LetterKey('A'), Run<ZoomIn>, BoardAndZoom, kSameHelpLine, kView},
    {AsciiKey('-'), Run<ZoomOut>, BoardAndZoom, {"- Z", "zmensit"}, kView},
    {LetterKey('Z'), Run<ZoomOut>, BoardAndZoom, kSameHelpLine, kView},
    {ScanKey(kScanUp), PanKey<PanDirection::Up>, Board, {"sipky", "posunout pohled"}, kView},
    {ScanKey(kScanDown), PanKey<PanDirection::Down>, Board, kSameHelpLine, kView},
    {ScanKey(kScanLeft), PanKey<PanDirection::Left>, Board, kSameHelpLine, kView},
    {ScanKey(kScanRight), PanKey<PanDirection::Right>, Board, kSameHelpLine, kView},
    {LetterKey('L'), Run<ToggleGrid>, Board, {"L", "mrizka zapnout/vypnout"}, kView},
    {LetterKey('G'), Run<CycleGridSize>, Board, {"G", "velikost mrizky"}, kView},
    {LetterKey('P'), Run<NextMarkerMode>, Board, {"P", "znacky bodu: zadne/1/vse"}, kView},
    {ScanKey(kScanF2), Run<ToggleCopperView>, Board, {"F2", "medena vrstva zap/vyp"}, kView},
    {LetterKey('E'), Run<MarkDanglingOfCurrent>, Board, {"E", "oznacit body s 1 spojem"}},
    {LetterKey('R'), Run<EditRemoveOrphans>, Board, {"R", "odstranit body bez spoju"}},
    {ScanKey(kScanDelete), Run<EditDelete>, Board, {"Delete", "smazat spoj pod mysi"}},
    {ScanKey(kScanInsert), AtMouse<EditInsert>, Board, {"Insert", "vlozit bod do spoje"}},
    {LetterKey('J'), RenameBoardKey, StatusArea, {"J", "prejmenovat desku"}},
    {LetterKey('M'), Run<EditMoveIntoGroup>, Board, {"M", "sit do aktualni skupiny"}},
    {LetterKey('O'), Try<EditStartOutline>, Board, {"O", "obrys (Mezernik,Enter,Esc)"}},
    {LetterKey('D'), AtMouse<EditDeleteOutline>, Board, {"D", "smazat obrys pod mysi"}},
    {LetterKey('V'), Try<EditTogglePad>, Board, {"V", "ploska: oznacit/zrusit"}},
    {ScanKey(kScanF3), Run<ToggleCheck>, CheckShownOrNot, {"F3", "kontrola navrhu zap/vyp"}, kView},
    {AsciiKey(kKeyTab), VisitKey<true>, Board, {"Tab S+Tab", "na dalsi/predchozi chybu"}, kView},
    {ScanKey(kScanShiftTab), VisitKey<false>, Board, kSameHelpLine, kView},
    {AsciiKey(kKeyCtrlZ), Try<EditUndo>, Board, {"Ctrl+Z", "vratit posledni zmenu"}},
    {AsciiKey(kKeyCtrlY), Try<EditRedo>, Board, {"Ctrl+Y", "znovu provest zmenu"}},
    {AsciiKey(kKeyEsc), Run<MainMenu>, nullptr, {"Esc", "nabidka"}},
    {ScanKey(kScanF1), Run<ShowKeyHelp>, nullptr, {"F1", "tato napoveda"}},
    {ScanKey(kScanPrintScreen), Run<ScreenshotKey>, nullptr, {"PrtSc", "snimek obrazovky (PNG)"}},
    {ScanKey(kScanAltX), Run<Quit>, nullptr, {"Alt+X", "konec"}},
};

// Keys the window keeps for itself; they never reach the program.
constexpr Row kWindowRows[] = {
    {WindowRow(WindowKey::FullScreen), nullptr, nullptr, {"Alt+Enter", "cela obrazovka"}},
    {WindowRow(WindowKey::AutomaticSize), nullptr, nullptr, {"Ctrl+0", "puvodni velikost okna"}},
};

// While an outline is drawn; O's help line names them.
constexpr Row kOutlineRows[] = {
    {AsciiKey(kKeySpace), Run<EditAddOutlineVertex>, Board, kNoHelpLine},
    {AsciiKey(kKeyBackspace), Run<EditRemoveOutlineVertex>, Board, kNoHelpLine},
    {AsciiKey(kKeyEnter), Run<EditEndOutline>, Board, kNoHelpLine},
    {AsciiKey(kKeyEsc), Run<EditDropOutline>, Board, kNoHelpLine},
};

void RunRow(const Row& row, MainScreen& screen) {
  if (RunKeyRow(row, screen, screen.key) == KeyResult::Refused) TextBeep();
}

// While an outline is drawn: its own keys and the view's act; the other keys
// of the main screen wait until it ends. Alt+X ends it as Enter does.
void DispatchOutliningKey(MainScreen& screen) {
  if (screen.key.ascii == 0 && screen.key.scan == kScanAltX) return EditEndOutline();
  if (const Row* row = FindKeyRow<MainScreen>(kOutlineRows, screen.key)) {
    return RunRow(*row, screen);
  }
  const Row* row = FindKeyRow<MainScreen>(kMainScreenRows, screen.key);
  if (row == nullptr) return;
  if ((row->flags & kActsWhileOutlining) != 0) return RunRow(*row, screen);
  if (!KeepWaitingKey(screen.key.ascii, screen.key.scan)) TextBeep();
}

}  // namespace

std::vector<HelpSection> KeyHelpSections() {
  return {
      {HelpColumn::Left, N_("HLAVNI OBRAZOVKA"), MainScreenKeyRows()},
      {HelpColumn::Left, N_("OKNO"), WindowKeyRows()},
      {HelpColumn::Right, N_("NABIDKA (Esc)"), MainMenuKeyRows()},
      {HelpColumn::Right, N_("ULOZIT JAKO"), SaveAsKeyRows()},
      {HelpColumn::Right, N_("VYBER SOUBORU"), ChooserKeyRows()},
      {HelpColumn::Right, N_("SPRAVA SKUPIN"), GroupManagerKeyRows()},
  };
}

std::vector<KeyRowInfo> MainScreenKeyRows() { return DescribeKeyRows<MainScreen>(kMainScreenRows); }
std::vector<KeyRowInfo> WindowKeyRows() { return DescribeKeyRows<MainScreen>(kWindowRows); }
std::vector<KeyRowInfo> OutlineKeyRows() { return DescribeKeyRows<MainScreen>(kOutlineRows); }

void DispatchMainKey(KeyRead key) {
  MainScreen screen{key, MouseX(), MouseY()};
  if (EditState == EditMode::Outlining) return DispatchOutliningKey(screen);
  if (const Row* row = FindKeyRow<MainScreen>(kMainScreenRows, key)) RunRow(*row, screen);
}
