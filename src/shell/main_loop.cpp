#include "shell/main_loop.h"

#include <string>

#include "edit/commands.h"
#include "edit/edit_keys.h"
#include "edit/edit_step.h"
#include "edit/hit_test.h"
#include "edit/outline_drawing.h"
#include "edit/state.h"
#include "files/line_prompt.h"
#include "files/recovery.h"
#include "model/create.h"
#include "model/current_board.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/error_line.h"
#include "platform/fatal.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/key_codes.h"
#include "platform/key_reader.h"
#include "platform/key_table.h"
#include "platform/mouse.h"
#include "platform/mouse_motion.h"
#include "platform/pacing.h"
#include "platform/record_pool.h"
#include "platform/state.h"
#include "platform/text_screen.h"
#include "render/board_view.h"
#include "render/hover.h"
#include "render/state.h"
#include "render/status_bar.h"
#include "shell/autosave.h"
#include "shell/invariants.h"
#include "shell/main_menu.h"
#include "shell/pointer_gestures.h"
#include "shell/screen_keys.h"
#include "shell/state.h"
#include "shell/title.h"
#include "shell/waiting_keys.h"
#include "view/commands.h"
#include "view/state.h"

namespace {

// ---------------------------------------------------------------- key actions

void GridToggleKey() {
  gridOn = !gridOn;
  RedrawBoard();
}

void GridSizeKey() {
  CycleGridSize();
  RedrawBoard();
}

void RemoveOrphansKey() {
  EditRemoveOrphans();
  RedrawBoard();
}

void MarkerModeKey() {
  pointMarkerMode = static_cast<std::uint8_t>((pointMarkerMode + 1) % 3);
  RedrawBoard();
}

void DanglingKey() {
  MarkDanglingPoints(currentBoard);
  RedrawBoard();
}

void ZoomInKey() {
  ZoomIn();
  RedrawBoard();
  DrawZoomAndMouse();
}

void ZoomOutKey() {
  ZoomOut();
  RedrawBoard();
  DrawZoomAndMouse();
}

// Panning redraws also when the origin stood at its bound.
void PanKey(PanDirection direction) {
  Pan(direction);
  RedrawBoard();
}

void PanUpKey() { PanKey(PanDirection::Up); }
void PanDownKey() { PanKey(PanDirection::Down); }
void PanLeftKey() { PanKey(PanDirection::Left); }
void PanRightKey() { PanKey(PanDirection::Right); }

void DeleteKey() {
  EditDelete();
  RedrawBoard();
}

void InsertKey() {
  EditInsert(MouseX(), MouseY());
  RedrawBoard();
}

// Nothing to take back or to do again: the bell, nothing else.
void UndoKey() {
  if (!EditUndo()) {
    TextBeep();
    return;
  }
  RedrawBoard();
}

void RedoKey() {
  if (!EditRedo()) {
    TextBeep();
    return;
  }
  RedrawBoard();
}

// J: the name on the status bar and in the file.
void RenameBoardKey() {
  if (currentBoard == nullptr) return;
  std::string name = currentBoard->name.Str();
  if (PromptName(" Novy nazev cuprexu: ", name)) EditRenameBoard(name);
  DrawStatusBar();
}

void MoveIntoGroupKey() {
  EditMoveIntoGroup();
  RedrawBoard();
}

void DeleteOutlineKey() {
  EditDeleteOutline(MouseX(), MouseY());
  RedrawBoard();
}

// Only from Idle, and only with a group to draw it for.
void OutlineKey() {
  if (!EditStartOutline()) {
    TextBeep();
    return;
  }
  RedrawBoard();
}

void OutlineVertexKey() {
  EditAddOutlineVertex();
  RedrawBoard();
}

void OutlineBackKey() {
  EditRemoveOutlineVertex();
  RedrawBoard();
}

void OutlineEndKey() {
  EditEndOutline();
  RedrawBoard();
}

void OutlineDropKey() {
  EditDropOutline();
  RedrawBoard();
}

void NoAction() {}

// ASCII codes; letters act in both cases. The view's keys change only what
// is shown and act also while an outline is drawn.
constexpr KeyBinding kViewAsciiKeys[] = {
    {'L', GridToggleKey}, {'l', GridToggleKey}, {'G', GridSizeKey}, {'g', GridSizeKey},
    {'P', MarkerModeKey}, {'p', MarkerModeKey}, {'+', ZoomInKey},   {'A', ZoomInKey},
    {'a', ZoomInKey},     {'-', ZoomOutKey},    {'Z', ZoomOutKey},  {'z', ZoomOutKey},
};

constexpr KeyBinding kEditAsciiKeys[] = {
    {kKeySpace, EditSpaceKey}, {kKeyEsc, MainMenu},     {'R', RemoveOrphansKey},
    {'r', RemoveOrphansKey},   {'E', DanglingKey},      {'e', DanglingKey},
    {kKeyCtrlZ, UndoKey},      {kKeyCtrlY, RedoKey},    {'J', RenameBoardKey},
    {'j', RenameBoardKey},     {'M', MoveIntoGroupKey}, {'m', MoveIntoGroupKey},
    {'O', OutlineKey},         {'o', OutlineKey},       {'D', DeleteOutlineKey},
    {'d', DeleteOutlineKey},
};

// Extended scan codes.
constexpr KeyBinding kViewScanKeys[] = {
    {kScanUp, PanUpKey},
    {kScanDown, PanDownKey},
    {kScanLeft, PanLeftKey},
    {kScanRight, PanRightKey},
};

constexpr KeyBinding kEditScanKeys[] = {
    {kScanDelete, DeleteKey}, {kScanInsert, InsertKey},          {kScanAltX, NoAction},
    {kScanF1, KeyHelpKey},    {kScanPrintScreen, ScreenshotKey},
};

// While an outline is drawn.
constexpr KeyBinding kOutlineAsciiKeys[] = {
    {kKeySpace, OutlineVertexKey},
    {kKeyBackspace, OutlineBackKey},
    {kKeyEnter, OutlineEndKey},
    {kKeyEsc, OutlineDropKey},
};

bool IsViewKey(std::uint8_t ascii, std::uint8_t scan) {
  return FindKeyBinding(kViewAsciiKeys, ascii) != nullptr ||
         FindKeyBinding(kViewScanKeys, scan) != nullptr;
}

bool IsEditKey(std::uint8_t ascii, std::uint8_t scan) {
  return FindKeyBinding(kEditAsciiKeys, ascii) != nullptr ||
         FindKeyBinding(kEditScanKeys, scan) != nullptr;
}

// While an outline is drawn: its own keys and the view's act; the other keys
// of the main screen wait until it ends. Alt+X ends it as Enter does.
void DispatchOutliningKey() {
  if (keyScan == kScanAltX) return EditEndOutline();
  if (const KeyBinding* key = FindKeyBinding(kOutlineAsciiKeys, keyAscii)) return key->action();
  if (IsViewKey(keyAscii, keyScan)) {
    DispatchKey(kViewAsciiKeys, keyAscii);
    DispatchKey(kViewScanKeys, keyScan);
  } else if (IsEditKey(keyAscii, keyScan) && !KeepWaitingKey(keyAscii, keyScan)) {
    TextBeep();
  }
}

void DispatchMainKey() {
  if (EditState == EditMode::Outlining) return DispatchOutliningKey();
  DispatchKey(kViewAsciiKeys, keyAscii);
  DispatchKey(kEditAsciiKeys, keyAscii);
  DispatchKey(kViewScanKeys, keyScan);
  DispatchKey(kEditScanKeys, keyScan);
}

// A key that waited for an outline to end comes before the keyboard's.
void ReadMainKey() {
  if (EditState != EditMode::Outlining && TakeWaitingKey(keyAscii, keyScan)) return;
  ReadKeyNoWait(keyAscii, keyScan);
}

// A message that an edit left (a full board) goes to the message line.
void ShowEditNotice() {
  if (editNotice == nullptr) return;
  ShowMessage(editNotice);
  editNotice = nullptr;
}

void WriteSummaryLine(const char* label, long long figure, const char* unit) {
  TextWriteLine(std::string(label) + std::to_string(figure) + unit);
}

}  // namespace

void StartUp() {
  heapAtStart = HeapFree();
  ResetAutosave();
  InitGraph();
  BoardList = nullptr;
  currentBoard = nullptr;
  currentGroup = nullptr;
  ResetEditState();
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  Outline* outline = nullptr;
  NewOutline(outline, currentBoard, currentGroup);
  SelectBoard(currentBoard);
  ResetView();
  pointMarkerMode = 0;
  lastMouseX = 0;
  lastMouseY = 0;
  mouseMoved = false;
  ShowMouse();
  SetTextStyle(0, 0, 1);
  RedrawBoard();
  DrawStatusBar();
}

bool MainLoopPass() {
  BeginPass();
  PollMouseMove();
  ApplyPointerGestures();
  if (mouseMoved) DrawZoomAndMouse();
  DrawHoverHighlight();
  DrawEditFeedback(EditStep());
  ShowEditNotice();
  FindUnderMouse(currentBoard, MouseX(), MouseY());
  if (LeftButton()) EditLeftButton();
  if (RightButton() && Recentre()) RedrawBoard();
  UpdateTitle();  // before the key test, where the window shows what changed
  ReadMainKey();
  DispatchMainKey();
  ShowEditNotice();
  CheckInvariants();
  return keyScan != kScanAltX && EditState != EditMode::Quit;
}

void Shutdown() {
  HideMouse();
  CloseGraph();
  // Nothing drawn is lost: what no file holds goes into recovery copies
  // before the teardown frees it.
  for (const std::string& line : KeepEveryRecoveryCopy()) WriteErrorLine(line);
  if (currentBoard != nullptr) exitPointCount = currentBoard->pointCount;
  heapBeforeCleanup = HeapFree();
  DestroyAllBoards();
  ReleaseRecordPools();
  SelectBoard(nullptr);
  TextWriteLine("");
  WriteSummaryLine("Celkem bylo zruseno ", exitPointCount, " bodu.");
  WriteSummaryLine("Stav haldy: - pred spustenim:     ", heapAtStart, " Bytu.");
  WriteSummaryLine("            - pred vyklizenim:    ", heapBeforeCleanup, " Bytu.");
  WriteSummaryLine("            - po vyklizeni:       ", HeapFree(), " Bytu.");
  WriteSummaryLine("            - neuklizeno zustalo: ",
                   static_cast<long long>(heapAtStart) - HeapFree(), " Bytu.");
  TextFlush();
}

int RunCuprex(std::string_view startFile) {
  return RunCuprexAfter([startFile] {
    if (!startFile.empty()) LoadStartFile(startFile);
  });
}

int RunCuprexAfter(const std::function<void()>& afterStartUp) {
  InstallOutOfMemoryStop();
  // A stop on a failure keeps what no file holds, before its one line.
  AddFatalHook(KeepEveryRecoveryCopyQuietly);
  StartUp();
  afterStartUp();
  while (MainLoopPass()) AutosaveBetweenPasses();
  Shutdown();
  return 0;
}
