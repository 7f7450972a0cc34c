/*
 * Returns modules to their starting state through their own reset functions, and assigns the plain
 * globals directly. Boards are freed first and the heap accounting is reset near the end, so the
 * frees come before its count is cleared.
 */
#include "shell/program_state.h"

#include "check/live_check.h"
#include "edit/edit_step.h"
#include "edit/line_table.h"
#include "files/recovery.h"
#include "model/teardown.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/file_ops.h"
#include "platform/heap.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/state.h"
#include "platform/text_screen.h"
#include "render/connection_layer.h"
#include "render/copper_layer.h"
#include "render/state.h"
#include "shell/state.h"
#include "shell/waiting_keys.h"
#include "view/commands.h"

void ResetProgramState() {
  FreeAllBoardsQuietly();
  ResetCheck();
  ResetRecoveryCopies();
  ResetEditState();
  ResetView();
  pointMarkerMode = 0;
  copperView = false;
  ForgetConnectionLayer();
  ForgetCopperLayer();
  ForgetLineTable();
  keyAscii = kNoKey;
  keyScan = kNoKey;
  // Keys kept during one scenario would otherwise be taken by the next.
  ClearWaitingKeys();
  heapBeforeCleanup = 0;
  exitPointCount = 0;
  InstallBackend(nullptr);
  SetBellHook(nullptr);
  KeyboardClear();
  MouseReset();
  // Position and flag are cleared together, so no earlier movement carries over.
  lastMouseX = 0;
  lastMouseY = 0;
  mouseMoved = false;
  HeapReset();
  heapAtStart = 0;
  progressShower = nullptr;
  notice.clear();
  ResetFileOps();
  ClockReset();
}
