#include "shell/main_loop.h"

#include <string>

#include "edit/commands.h"
#include "edit/hit_test.h"
#include "model/create.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/fatal.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/mouse.h"
#include "platform/pacing.h"
#include "platform/record_pool.h"
#include "platform/text_screen.h"
#include "render/board_view.h"
#include "render/hover.h"
#include "render/status_bar.h"
#include "shell/invariants.h"
#include "shell/key_input.h"
#include "shell/main_menu.h"
#include "shell/mouse_poll.h"
#include "shell/state.h"
#include "view/commands.h"
#include "view/state.h"

namespace {

constexpr std::uint8_t kAltX = 0x2D;

// ---------------------------------------------------------------- key actions

void SpaceKey() {
  if (EditState == EditMode::Connecting) {
    EditState = EditMode::Committing;
  } else if (EditState == EditMode::Idle) {
    EditState = EditMode::Connecting;
  }
}

void GridToggleKey() {
  gridOn = !gridOn;
  RedrawBoard();
}

void GridSizeKey() {
  CycleGridSize();
  RedrawBoard();
}

void RemoveOrphansKey() {
  RemoveOrphanPoints(currentBoard);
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

void PanUpKey() { Pan(PanDirection::Up); }
void PanDownKey() { Pan(PanDirection::Down); }
void PanLeftKey() { Pan(PanDirection::Left); }
void PanRightKey() { Pan(PanDirection::Right); }

void DeleteKey() {
  DeleteConnection(hoverConnection, currentBoard);
  RemoveOrphanPoints(currentBoard);
  RedrawBoard();
}

void InsertKey() {
  InsertPointOnConnection(hoverConnection, currentBoard, currentGroup, MouseX(), MouseY());
  RedrawBoard();
}

void NoAction() {}

// ASCII codes; letters act in both cases.
constexpr KeyBinding kAsciiKeys[] = {
    {32, SpaceKey},       {27, MainMenu},       {'L', GridToggleKey},    {'l', GridToggleKey},
    {'G', GridSizeKey},   {'g', GridSizeKey},   {'R', RemoveOrphansKey}, {'r', RemoveOrphansKey},
    {'P', MarkerModeKey}, {'p', MarkerModeKey}, {'E', DanglingKey},      {'e', DanglingKey},
    {'+', ZoomInKey},     {'A', ZoomInKey},     {'a', ZoomInKey},        {'-', ZoomOutKey},
    {'Z', ZoomOutKey},    {'z', ZoomOutKey},
};

// Extended scan codes.
constexpr KeyBinding kScanKeys[] = {
    {0x48, PanUpKey},  {0x50, PanDownKey}, {0x4B, PanLeftKey}, {0x4D, PanRightKey},
    {0x53, DeleteKey}, {0x52, InsertKey},  {kAltX, NoAction},
};

void WriteSummaryLine(const char* label, long long figure, const char* unit) {
  TextWriteLine(std::string(label) + std::to_string(figure) + unit);
}

}  // namespace

void SelectBoard(Board* board) {
  currentBoard = board;
  currentGroup = board != nullptr ? board->groups : nullptr;
  hoverPoint = board != nullptr ? board->points : nullptr;
  hoverConnection = board != nullptr ? board->connections : nullptr;
}

void StartUp() {
  heapAtStart = HeapFree();
  InitGraph();
  BoardList = nullptr;
  currentBoard = nullptr;
  currentGroup = nullptr;
  hoverPoint = nullptr;
  hoverConnection = nullptr;
  prevHoverPoint = hoverPoint;
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  Outline* outline = nullptr;
  NewOutline(outline, currentBoard, currentGroup);
  SelectBoard(currentBoard);
  ResetView();
  anchorPoint = nullptr;
  pointMarkerMode = 0;
  EditState = EditMode::Idle;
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
  if (mouseMoved) DrawZoomAndMouse();
  DrawHoverHighlight();
  EditStep();
  hoverConnection = NearestConnection(currentBoard, MouseX(), MouseY());
  hoverPoint = NearestPoint(currentBoard, MouseX(), MouseY());
  if (LeftButton() && EditState == EditMode::Idle) {
    MarkNet(currentBoard, hoverConnection);
    anchorPoint = hoverPoint;
    EditState = EditMode::Dragging;
  }
  if (RightButton()) Recentre();
  ReadKeyNoWait(keyAscii, keyScan);
  DispatchKey(kAsciiKeys, keyAscii);
  DispatchKey(kScanKeys, keyScan);
  CheckInvariants();
  return keyScan != kAltX && EditState != EditMode::Quit;
}

void Shutdown() {
  HideMouse();
  CloseGraph();
  if (currentBoard != nullptr) exitPointCount = currentBoard->pointCount;
  heapBeforeCleanup = HeapFree();
  DestroyAllBoards();
  ReleaseRecordPools();
  currentBoard = nullptr;
  currentGroup = nullptr;
  TextWriteLine("");
  WriteSummaryLine("Celkem bylo zruseno ", exitPointCount, " bodu.");
  WriteSummaryLine("Stav haldy: - pred spustenim:     ", heapAtStart, " Bytu.");
  WriteSummaryLine("            - pred vyklizenim:    ", heapBeforeCleanup, " Bytu.");
  WriteSummaryLine("            - po vyklizeni:       ", HeapFree(), " Bytu.");
  WriteSummaryLine("            - neuklizeno zustalo: ",
                   static_cast<long long>(heapAtStart) - HeapFree(), " Bytu.");
  TextFlush();
}

int RunCuprex() {
  InstallOutOfMemoryStop();
  StartUp();
  while (MainLoopPass()) {
  }
  Shutdown();
  return 0;
}
