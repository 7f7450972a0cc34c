#include "shell/main_keys.h"

#include <string>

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

KeyResult Done(bool acted) { return acted ? KeyResult::Done : KeyResult::Refused; }

KeyResult SpaceKey(MainScreen&) {
  EditSpaceKey();
  return KeyResult::Done;
}

KeyResult ZoomInKey(MainScreen&) {
  ZoomIn();
  return KeyResult::Done;
}

KeyResult ZoomOutKey(MainScreen&) {
  ZoomOut();
  return KeyResult::Done;
}

// Panning redraws also when the origin stood at its bound.
template <PanDirection direction>
KeyResult PanKey(MainScreen&) {
  Pan(direction);
  return KeyResult::Done;
}

KeyResult GridToggleKey(MainScreen&) {
  gridOn = !gridOn;
  return KeyResult::Done;
}

KeyResult GridSizeKey(MainScreen&) {
  CycleGridSize();
  return KeyResult::Done;
}

KeyResult MarkerModeKey(MainScreen&) {
  pointMarkerMode = static_cast<std::uint8_t>((pointMarkerMode + 1) % 3);
  return KeyResult::Done;
}

KeyResult DanglingKey(MainScreen&) {
  MarkDanglingPoints(currentBoard);
  return KeyResult::Done;
}

KeyResult RemoveOrphansKey(MainScreen&) {
  EditRemoveOrphans();
  return KeyResult::Done;
}

KeyResult DeleteKey(MainScreen&) {
  EditDelete();
  return KeyResult::Done;
}

KeyResult InsertKey(MainScreen& screen) {
  EditInsert(screen.mouseX, screen.mouseY);
  return KeyResult::Done;
}

// J: the name on the status bar and in the file.
KeyResult RenameBoardKey(MainScreen&) {
  if (currentBoard == nullptr) return KeyResult::Ignored;
  std::string name = currentBoard->name.Str();
  if (PromptName(" Novy nazev cuprexu: ", name)) EditRenameBoard(name);
  return KeyResult::Done;
}

KeyResult MoveIntoGroupKey(MainScreen&) {
  EditMoveIntoGroup();
  return KeyResult::Done;
}

// Only from Idle, and only with a group to draw it for.
KeyResult OutlineKey(MainScreen&) { return Done(EditStartOutline()); }

KeyResult DeleteOutlineKey(MainScreen& screen) {
  EditDeleteOutline(screen.mouseX, screen.mouseY);
  return KeyResult::Done;
}

// Nothing to take back or to do again: the bell, nothing else.
KeyResult UndoKey(MainScreen&) { return Done(EditUndo()); }
KeyResult RedoKey(MainScreen&) { return Done(EditRedo()); }

KeyResult MenuKey(MainScreen&) {
  MainMenu();
  return KeyResult::Done;
}

// F1: the help until any key, which does nothing else; then the board.
KeyResult HelpKey(MainScreen&) {
  HideMouse();
  DrawKeyHelp(KeyHelpSections());
  WaitForKey();
  RedrawBoard();
  ShowMouse();
  return KeyResult::Done;
}

KeyResult PrintScreenKey(MainScreen&) {
  ScreenshotKey();
  return KeyResult::Done;
}

// The loop ends on it (MainLoopPass).
KeyResult QuitKey(MainScreen&) { return KeyResult::Done; }

// While an outline is drawn.
KeyResult OutlineVertexKey(MainScreen&) {
  EditAddOutlineVertex();
  return KeyResult::Done;
}

KeyResult OutlineBackKey(MainScreen&) {
  EditRemoveOutlineVertex();
  return KeyResult::Done;
}

KeyResult OutlineEndKey(MainScreen&) {
  EditEndOutline();
  return KeyResult::Done;
}

KeyResult OutlineDropKey(MainScreen&) {
  EditDropOutline();
  return KeyResult::Done;
}

constexpr std::uint8_t kView = kActsWhileOutlining;

// In the order of the key help. The view's keys change only what is shown
// and act also while an outline is drawn.
constexpr Row kMainScreenRows[] = {
    {AsciiKey(kKeySpace), SpaceKey, nullptr, {"Mezernik", "spoj: zacatek, pak konec"}},
    {PointerRow(PointerInput::LeftButton),
     nullptr,
     nullptr,
     {"leve tl.", "oznacit sit, tahnout bod"}},
    {PointerRow(PointerInput::RightButton),
     nullptr,
     nullptr,
     {"prave tl.", "bod pod mysi doprostred"}},
    {PointerRow(PointerInput::MiddleButton),
     nullptr,
     nullptr,
     {"stred. tl.", "tahem posunout pohled"}},
    {PointerRow(PointerInput::Wheel), nullptr, nullptr, {"kolecko", "zvetsit/zmensit u mysi"}},
    {AsciiKey('+'), ZoomInKey, BoardAndZoom, {"+ A", "zvetsit"}, kView},
    {LetterKey('A'), ZoomInKey, BoardAndZoom, kSameHelpLine, kView},
    {AsciiKey('-'), ZoomOutKey, BoardAndZoom, {"- Z", "zmensit"}, kView},
    {LetterKey('Z'), ZoomOutKey, BoardAndZoom, kSameHelpLine, kView},
    {ScanKey(kScanUp), PanKey<PanDirection::Up>, Board, {"sipky", "posunout pohled"}, kView},
    {ScanKey(kScanDown), PanKey<PanDirection::Down>, Board, kSameHelpLine, kView},
    {ScanKey(kScanLeft), PanKey<PanDirection::Left>, Board, kSameHelpLine, kView},
    {ScanKey(kScanRight), PanKey<PanDirection::Right>, Board, kSameHelpLine, kView},
    {LetterKey('L'), GridToggleKey, Board, {"L", "mrizka zapnout/vypnout"}, kView},
    {LetterKey('G'), GridSizeKey, Board, {"G", "velikost mrizky"}, kView},
    {LetterKey('P'), MarkerModeKey, Board, {"P", "znacky bodu: zadne/1/vse"}, kView},
    {LetterKey('E'), DanglingKey, Board, {"E", "oznacit body s 1 spojem"}},
    {LetterKey('R'), RemoveOrphansKey, Board, {"R", "odstranit body bez spoju"}},
    {ScanKey(kScanDelete), DeleteKey, Board, {"Delete", "smazat spoj pod mysi"}},
    {ScanKey(kScanInsert), InsertKey, Board, {"Insert", "vlozit bod do spoje"}},
    {LetterKey('J'), RenameBoardKey, StatusArea, {"J", "prejmenovat desku"}},
    {LetterKey('M'), MoveIntoGroupKey, Board, {"M", "sit do aktualni skupiny"}},
    {LetterKey('O'), OutlineKey, Board, {"O", "obrys (Mezernik,Enter,Esc)"}},
    {LetterKey('D'), DeleteOutlineKey, Board, {"D", "smazat obrys pod mysi"}},
    {AsciiKey(kKeyCtrlZ), UndoKey, Board, {"Ctrl+Z", "vratit posledni zmenu"}},
    {AsciiKey(kKeyCtrlY), RedoKey, Board, {"Ctrl+Y", "znovu provest zmenu"}},
    {AsciiKey(kKeyEsc), MenuKey, nullptr, {"Esc", "nabidka"}},
    {ScanKey(kScanF1), HelpKey, nullptr, {"F1", "tato napoveda"}},
    {ScanKey(kScanPrintScreen), PrintScreenKey, nullptr, {"PrtSc", "snimek obrazovky (PNG)"}},
    {ScanKey(kScanAltX), QuitKey, nullptr, {"Alt+X", "konec"}},
};

// Keys the window keeps for itself; they never reach the program.
constexpr Row kWindowRows[] = {
    {WindowRow(WindowKey::FullScreen), nullptr, nullptr, {"Alt+Enter", "cela obrazovka"}},
    {WindowRow(WindowKey::AutomaticSize), nullptr, nullptr, {"Ctrl+0", "puvodni velikost okna"}},
};

// While an outline is drawn; O's help line names them.
constexpr Row kOutlineRows[] = {
    {AsciiKey(kKeySpace), OutlineVertexKey, Board, kNoHelpLine},
    {AsciiKey(kKeyBackspace), OutlineBackKey, Board, kNoHelpLine},
    {AsciiKey(kKeyEnter), OutlineEndKey, Board, kNoHelpLine},
    {AsciiKey(kKeyEsc), OutlineDropKey, Board, kNoHelpLine},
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
      {HelpColumn::Left, "HLAVNI OBRAZOVKA", MainScreenKeyRows()},
      {HelpColumn::Left, "OKNO", WindowKeyRows()},
      {HelpColumn::Right, "NABIDKA (Esc)", MainMenuKeyRows()},
      {HelpColumn::Right, "ULOZIT JAKO", SaveAsKeyRows()},
      {HelpColumn::Right, "VYBER SOUBORU", ChooserKeyRows()},
      {HelpColumn::Right, "SPRAVA SKUPIN", GroupManagerKeyRows()},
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
