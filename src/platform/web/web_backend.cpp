#include "platform/web/web_backend.h"

#include <cstdint>
#include <string_view>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pacing.h"
#include "platform/web/web_keymap.h"
#include "platform/window_title.h"

#define WEB_IMPORT(name) __attribute__((import_module("cuprex"), import_name(name)))
#define WEB_EXPORT(name) __attribute__((export_name(name)))

// What the page's glue script gives the program. wait_input and yield return
// to the page's event loop and come back later (asyncify).
extern "C" {
// The oldest input event the page has queued: its kind (0 when none) and
// up to three fields.
WEB_IMPORT("next_event") int WebNextEvent(std::int32_t* fields);
// The screen changed: the page draws it at its next frame.
WEB_IMPORT("show") void WebShow(const std::uint8_t* pixels);
// Returns once the page has input for the program, or after timeoutMs when
// that is not negative.
WEB_IMPORT("wait_input") void WebWaitInput(double timeoutMs);
// Lets the page take its events and draw, then returns.
WEB_IMPORT("yield") void WebYield();
// Milliseconds of the page's clock.
WEB_IMPORT("now") double WebNow();
WEB_IMPORT("cursor") void WebCursor(int visible);
// The window title changed: the page makes it the tab's.
WEB_IMPORT("title") void WebTitle(const char* title);
}

namespace {

enum EventKind : int {
  kNoEvent = 0,
  kKeyEvent = 1,
  kMoveEvent = 2,
  kButtonEvent = 3,
  kWheelEvent = 4,
};

// Longest stretch the program runs without letting the page take its
// events, while every pass brings input or changes the screen.
constexpr double kBusyYieldMs = 4;
// Longest wait for input, as the window has one: a program that went idle
// before something timed asked for its time (the autosave, once an edit
// has ended) runs a pass then, and asks.
constexpr double kIdleWakeMs = 10000;

int idlePolls = 0;             // consecutive polls with no input and no pixel change
double resumedAt = 0;          // when the page last handed control back
double passStart = 0;          // when the running pass began, 0 before the first
double pageTimeInPass = 0;     // time of the running pass spent in the page
void (*passHook)() = nullptr;  // SetWebPassHook's

// Pass figures for the page's measurements: work time only, the time spent
// waiting in the page left out. The last kKeptPasses times are kept so that
// the page can take their median, which a busy machine's preemptions move
// less than the mean.
constexpr int kKeptPasses = 8192;
struct PassStats {
  double count = 0;
  double totalMs = 0;
  double maxMs = 0;
  double kept[kKeptPasses] = {};  // by count modulo kKeptPasses
};
PassStats passStats;

char keyText[64];  // the glue writes a key event's key and code here, each ending in 0

// Where asyncify keeps the program's stack while the page runs: two
// pointers (next free byte, end) and the space they bound.
alignas(16) std::uint8_t asyncifyData[64 * 1024];

bool TakeEvents() {
  bool input = false;
  std::int32_t fields[3];
  for (int kind; (kind = WebNextEvent(fields)) != kNoEvent;) {
    input = true;
    if (kind == kKeyEvent) {
      KeyboardPush(static_cast<std::uint8_t>(fields[0]));
    } else if (kind == kMoveEvent) {
      MouseQueueMove(fields[0], fields[1]);
    } else if (kind == kButtonEvent) {
      constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Right,
                                          MouseButton::Middle};
      if (fields[0] >= 0 && fields[0] < 3) MouseQueueButton(kButtons[fields[0]], fields[1] != 0);
    } else if (kind == kWheelEvent) {
      MouseQueueWheel(fields[0]);
    }
  }
  return input;
}

// Hands control to the page; the time spent there is no part of a pass.
template <typename Wait>
void InPage(Wait wait) {
  const double left = WebNow();
  wait();
  resumedAt = WebNow();
  pageTimeInPass += resumedAt - left;
}

void WebBeginPass() {
  const double now = WebNow();
  if (passStart != 0) {
    const double work = now - passStart - pageTimeInPass;
    passStats.kept[static_cast<long long>(passStats.count) % kKeptPasses] = work;
    passStats.count += 1;
    passStats.totalMs += work;
    if (work > passStats.maxMs) passStats.maxMs = work;
  }
  passStart = now;
  pageTimeInPass = 0;
  if (passHook != nullptr) passHook();
}

// The key test found the keyboard empty: take the page's events, let the
// page show what changed, and once two polls in a row brought nothing, wait
// for the page's next input. A program busy pass after pass still lets the
// page in every few milliseconds.
void WebPollInput(bool) {
  const bool input = TakeEvents();
  const bool changed = TakeScreenChanged();
  if (changed) WebShow(ScreenPixels());
  idlePolls = input || changed || !KeyboardEmpty() || !MouseQueueEmpty() ? 0 : idlePolls + 1;
  if (idlePolls >= 2) {
    // Something timed (the autosave) may be due before any input comes.
    InPage([] {
      const std::int64_t due = MillisecondsUntilWake();
      WebWaitInput(due >= 0 && due < kIdleWakeMs ? static_cast<double>(due) : kIdleWakeMs);
    });
    // Input after the wait starts the count of quiet polls again, as in the
    // window: a pass that this input leads to must not wait before drawing.
    if (TakeEvents()) idlePolls = 0;
  } else if (WebNow() - resumedAt >= kBusyYieldMs) {
    InPage(WebYield);
  }
}

// Long work (a load) takes the page's events and shows its progress without
// waiting; the page gets its turn every few milliseconds.
void WebBusyPoll() {
  TakeEvents();
  if (TakeScreenChanged()) WebShow(ScreenPixels());
  if (WebNow() - resumedAt >= kBusyYieldMs) InPage(WebYield);
}

std::uint64_t WebMilliseconds() { return static_cast<std::uint64_t>(WebNow()); }

void WebMouseVisibility(bool visible) { WebCursor(visible ? 1 : 0); }

// The page cannot move the pointer; the program's mouse stands where it was
// put until the pointer next moves.
const Backend kWebBackend = {WebBeginPass, WebPollInput,    nullptr,    WebMouseVisibility,
                             nullptr,      WebMilliseconds, WebBusyPoll};

}  // namespace

void InstallWebBackend() {
  resumedAt = WebNow();
  WebCursor(MouseVisible() ? 1 : 0);
  WebTitle(WindowTitle().c_str());
  SetWindowTitleHook(WebTitle);
  InstallBackend(&kWebBackend);
}

void SetWebPassHook(void (*hook)()) { passHook = hook; }

// ---- For the glue script ----------------------------------------------------

extern "C" {

WEB_EXPORT("web_key_text") char* WebKeyText() { return keyText; }

// The key event whose key and code are in web_key_text: bits 0..7 and 8..15
// the bytes, 16..17 their count, 18..19 the page's own action (1 full screen,
// 2 automatic size), bit 20 "the page keeps the key from the browser".
WEB_EXPORT("web_map_key") std::uint32_t WebMapKey(std::uint32_t modifiers) {
  keyText[sizeof keyText - 1] = 0;
  const std::string_view key(keyText);
  const char* codeStart = keyText + key.size() + 1;
  const std::string_view code =
      codeStart < keyText + sizeof keyText ? std::string_view(codeStart) : std::string_view();
  const KeyBytes result = MapDomKeyDown(key, code, modifiers);
  const std::uint32_t action = result.window == WindowAction::ToggleFullScreen ? 1
                               : result.window == WindowAction::AutomaticSize  ? 2
                                                                               : 0;
  return std::uint32_t{result.bytes[0]} | std::uint32_t{result.bytes[1]} << 8 |
         static_cast<std::uint32_t>(result.count) << 16 | action << 18 |
         std::uint32_t{DomKeyTaken(result)} << 20;
}

// Empties the space and returns it, for the next unwind.
WEB_EXPORT("web_asyncify_data") std::uint8_t* WebAsyncifyData() {
  auto* bounds = reinterpret_cast<std::uint32_t*>(asyncifyData);
  bounds[0] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(asyncifyData + 8));
  bounds[1] = static_cast<std::uint32_t>(
      reinterpret_cast<std::uintptr_t>(asyncifyData + sizeof asyncifyData));
  return asyncifyData;
}

// The screen as the canvas takes it: RGBA, 640 x 480, converted here
// because a loop in the module is several times faster than one in the page.
WEB_EXPORT("web_screen_rgba") const std::uint32_t* WebScreenRgba() {
  static std::uint32_t rgba[kScreenWidth * kScreenHeight];
  static std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) {
    colours[i] = 0xFF000000u | std::uint32_t{kPalette[i][2]} << 16 |
                 std::uint32_t{kPalette[i][1]} << 8 | kPalette[i][0];
  }
  const std::uint8_t* screen = ScreenPixels();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) rgba[i] = colours[screen[i] & 15];
  return rgba;
}

// Count, total and longest work time of the passes since the last reset,
// then the times of the last (at most kKeptPasses) passes.
WEB_EXPORT("web_pass_stats") const double* WebPassStats() { return &passStats.count; }
WEB_EXPORT("web_pass_stats_reset") void WebPassStatsReset() { passStats = {}; }

}  // extern "C"
