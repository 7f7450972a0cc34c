/*
 * Runs the program from the first screen to the closing heap report. StartUp builds an empty board
 * and draws it, MainLoopPass handles the mouse and at most one key per pass, and Shutdown saves
 * recovery copies, frees the boards and prints the figures. The stages share global state: the
 * current board and group, the last key read and the heap figures.
 */
#include "shell/main_loop.h"

#include <string>

#include "check/live_check.h"
#include "edit/edit_step.h"
#include "edit/hit_test.h"
#include "edit/state.h"
#include "files/recovery.h"
#include "model/create.h"
#include "model/current_board.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/error_line.h"
#include "platform/fatal.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/key_reader.h"
#include "platform/mouse.h"
#include "platform/mouse_motion.h"
#include "platform/pacing.h"
#include "platform/record_pool.h"
#include "platform/state.h"
#include "platform/text_screen.h"
#include "platform/translation.h"
#include "render/board_view.h"
#include "render/hover.h"
#include "render/progress_bar.h"
#include "render/state.h"
#include "render/status_bar.h"
#include "shell/autosave.h"
#include "shell/invariants.h"
#include "shell/main_keys.h"
#include "shell/main_menu.h"
#include "shell/pointer_gestures.h"
#include "shell/state.h"
#include "shell/title.h"
#include "shell/waiting_keys.h"
#include "view/commands.h"

namespace {

// A key that waited for an outline to end comes before the keyboard's.
void ReadMainKey() {
  // While an outline is being drawn the waiting keys stay where they are, and only the keyboard is
  // read.
  if (EditState != EditMode::Outlining && TakeWaitingKey(keyAscii, keyScan)) return;
  ReadKeyNoWait(keyAscii, keyScan);
}

void WriteSummaryLine(std::string_view line, long long figure) {
  TextWriteLine(TrFill(line, {std::to_string(figure)}));
}

}  // namespace

// The order is fixed: the heap is measured before the boards exist, the globals are cleared before
// NewBoard sets currentBoard, and the group and the outline are then made in that board.
void StartUp() {
  heapAtStart = HeapFree();
  progressShower = ShowProgressBar;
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
  ShowNotice();
  // The search under the mouse comes ahead of the buttons and the key, so they are handled after
  // it in the same pass.
  FindUnderMouse(currentBoard, MouseX(), MouseY());
  if (LeftButton()) EditLeftButton();
  if (RightButton() && Recentre()) RedrawBoard();
  UpdateTitle();  // before the key test, where the window shows what changed
  ReadMainKey();
  DispatchMainKey({keyAscii, keyScan});
  NoteCheckCount();
  ShowNotice();
  CheckInvariants();
  // Alt+X ends the loop here, since its own row does nothing; an outline being drawn has been
  // ended by DispatchMainKey before this.
  return keyScan != kScanAltX && EditState != EditMode::Quit;
}

void Shutdown() {
  HideMouse();
  CloseGraph();
  // Nothing drawn is lost: what no file holds goes into recovery copies
  // before the teardown frees it.
  for (const std::string& line : KeepEveryRecoveryCopy()) WriteErrorLine(line);
  // Both figures have to be taken before DestroyAllBoards, which frees the board that holds the
  // count.
  if (currentBoard != nullptr) exitPointCount = currentBoard->pointCount;
  heapBeforeCleanup = HeapFree();
  DestroyAllBoards();
  ReleaseRecordPools();
  SelectBoard(nullptr);
  TextWriteLine("");
  WriteSummaryLine(N_("Celkem bylo zruseno %s bodu."), exitPointCount);
  WriteSummaryLine(N_("Stav haldy: - pred spustenim:     %s Bytu."), heapAtStart);
  WriteSummaryLine(N_("            - pred vyklizenim:    %s Bytu."), heapBeforeCleanup);
  WriteSummaryLine(N_("            - po vyklizeni:       %s Bytu."), HeapFree());
  // Free bytes at the start less free bytes now: 100000 and 99200 would report 800 left behind.
  WriteSummaryLine(N_("            - neuklizeno zustalo: %s Bytu."),
                   static_cast<long long>(heapAtStart) - HeapFree());
  TextFlush();
}

int RunCuprex(std::string_view startFile) {
  return RunCuprexAfter([startFile] {
    if (!startFile.empty()) LoadStartFile(startFile);
  });
}

int RunCuprexAfter(const std::function<void()>& afterStartUp) {
  // Both stops are set up before StartUp, so they cover a failure during it as well.
  InstallOutOfMemoryStop();
  // A stop on a failure keeps what no file holds, before its one line.
  AddFatalHook(KeepEveryRecoveryCopyQuietly);
  StartUp();
  afterStartUp();
  while (MainLoopPass()) AutosaveBetweenPasses();
  // No autosave follows the last pass; Shutdown keeps the recovery copies itself.
  Shutdown();
  return 0;
}
