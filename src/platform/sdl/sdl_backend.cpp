#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/error_line.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pacing.h"
#include "platform/sdl/sdl_icon.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_x11_errors.h"
#include "platform/sdl/sdl_x11_title.h"
#include "platform/translation.h"
#include "platform/window_scale.h"
#include "platform/window_title.h"

namespace {

// ---- Window state -------------------------------------------------------

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
std::uint32_t paletteArgb[16];

Uint64 lastPresent = 0;      // performance counter at the last present
Uint64 refreshTicks = 0;     // performance-counter ticks of one display refresh
bool presentPending = true;  // the window shows something older than the screen
bool shown = false;          // the window is hidden until the program has drawn its first screen
int idlePolls = 0;           // consecutive polls with no input and no pixel change
bool suppressText = false;   // the last key-down must not also type its text
bool quitRequested = false;  // window closed or SIGTERM/SIGINT: leave as Alt+X
bool leftDown = false;       // button states as queued, to release them on focus loss
bool rightDown = false;
bool middleDown = false;

// Upper bound of one idle sleep; a safety net only, since every input event
// and every signal wakes the wait anyway.
constexpr int kIdleWakeMs = 10000;
// Notches queued from one wheel event at most: a flung wheel must not queue
// minutes of zooming.
constexpr int kMaxWheelNotches = 16;

// ---- Geometry -----------------------------------------------------------

// Where the screen lies in the renderer's output, in output pixels: the
// largest integer multiple that fits (a fraction only when even 1x does not).
SDL_Rect ScreenRect() {
  int outW = kScreenWidth, outH = kScreenHeight;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  double scale =
      std::min(static_cast<double>(outW) / kScreenWidth, static_cast<double>(outH) / kScreenHeight);
  if (scale >= 1.0) scale = std::floor(scale);
  const int w = std::max(1, static_cast<int>(kScreenWidth * scale));
  const int h = std::max(1, static_cast<int>(kScreenHeight * scale));
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}

// Output pixels per window coordinate (above 1 on high-DPI displays).
void PixelDensity(double& dx, double& dy) {
  int winW = 1, winH = 1, outW = 1, outH = 1;
  SDL_GetWindowSize(window, &winW, &winH);
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  dx = winW > 0 ? static_cast<double>(outW) / winW : 1.0;
  dy = winH > 0 ? static_cast<double>(outH) / winH : 1.0;
}

void WindowToScreen(int wx, int wy, int& x, int& y) {
  double dx = 1.0, dy = 1.0;
  PixelDensity(dx, dy);
  const SDL_Rect rect = ScreenRect();
  x = static_cast<int>(std::floor((wx * dx - rect.x) * kScreenWidth / rect.w));
  y = static_cast<int>(std::floor((wy * dy - rect.y) * kScreenHeight / rect.h));
  x = std::clamp(x, 0, kScreenWidth - 1);
  y = std::clamp(y, 0, kScreenHeight - 1);
}

// The centre of the screen pixel, so that the warp's own motion event maps
// back to the same pixel.
void ScreenToWindow(int x, int y, int& wx, int& wy) {
  double dx = 1.0, dy = 1.0;
  PixelDensity(dx, dy);
  const SDL_Rect rect = ScreenRect();
  wx = static_cast<int>((rect.x + (x + 0.5) * rect.w / kScreenWidth) / dx);
  wy = static_cast<int>((rect.y + (y + 0.5) * rect.h / kScreenHeight) / dy);
}

// CUPREX_SCALE or the largest scale that fits the display; the warning about
// a refused CUPREX_SCALE is for the start only.
WindowScale ChooseScale(int display) {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) usable = {0, 0, 0, 0};
  return ChooseWindowScale(std::getenv("CUPREX_SCALE"), usable.w, usable.h);
}

// ---- Pacing figures --------------------------------------------------------
// With CUPREX_PACING_STATS set, the window reports on standard error at the
// end how often it showed the screen and how long a mouse move took to reach
// it (every move over the drawing area changes the position field). Keys are
// left out: one may start a command, such as a load, that takes longer.

struct PacingStats {
  bool on = false;
  Uint64 unshownInput = 0;     // counter when the oldest input not yet shown was taken
  Uint64 previousPresent = 0;  // counter at the present before the last one
  Uint64 presents = 0;
  Uint64 latencySamples = 0;
  double latencySumMs = 0;
  double latencyMaxMs = 0;
  double shortestIntervalMs = 0;  // between two presents; 0 until there are two
};
PacingStats pacing;

double MsBetween(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void NoteInputTaken() {
  if (pacing.on && pacing.unshownInput == 0) pacing.unshownInput = SDL_GetPerformanceCounter();
}

void NotePresent(Uint64 now) {
  if (!pacing.on) return;
  ++pacing.presents;
  if (pacing.previousPresent != 0) {
    const double interval = MsBetween(pacing.previousPresent, now);
    if (pacing.shortestIntervalMs == 0 || interval < pacing.shortestIntervalMs) {
      pacing.shortestIntervalMs = interval;
    }
  }
  pacing.previousPresent = now;
  if (pacing.unshownInput != 0) {
    const double latency = MsBetween(pacing.unshownInput, now);
    pacing.latencySumMs += latency;
    ++pacing.latencySamples;
    if (latency > pacing.latencyMaxMs) pacing.latencyMaxMs = latency;
    pacing.unshownInput = 0;
  }
}

void ReportPacing() {
  if (!pacing.on) return;
  std::fprintf(stderr,
               "cuprex pacing: %llu presents, refresh %.2f ms, shortest interval %.2f ms, "
               "mouse move to screen: mean %.2f ms, max %.2f ms over %llu moves\n",
               static_cast<unsigned long long>(pacing.presents), MsBetween(0, refreshTicks),
               pacing.shortestIntervalMs,
               pacing.latencySamples != 0 ? pacing.latencySumMs / pacing.latencySamples : 0.0,
               pacing.latencyMaxMs, static_cast<unsigned long long>(pacing.latencySamples));
  pacing.on = false;
}

// ---- Showing the screen -------------------------------------------------

void Present() {
  if (!shown) {
    // Only now, with the start-up screen drawn, does the window appear.
    SDL_ShowWindow(window);
    shown = true;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    const std::uint8_t* screen = ScreenPixels();
    for (int y = 0; y < kScreenHeight; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
      const std::uint8_t* source = screen + y * kScreenWidth;
      for (int x = 0; x < kScreenWidth; ++x) row[x] = paletteArgb[source[x] & 15];
    }
    SDL_UnlockTexture(texture);
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect rect = ScreenRect();
  SDL_RenderCopy(renderer, texture, nullptr, &rect);
  SDL_RenderPresent(renderer);
  lastPresent = SDL_GetPerformanceCounter();
  NotePresent(lastPresent);
  presentPending = false;
}

// Milliseconds until the next present is allowed (0 when it is due now).
int MsUntilPresentDue() {
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now - lastPresent >= refreshTicks) return 0;
  const Uint64 left = refreshTicks - (now - lastPresent);
  return static_cast<int>(left * 1000 / SDL_GetPerformanceFrequency()) + 1;
}

void PresentIfDue() {
  if (presentPending && MsUntilPresentDue() == 0) Present();
}

// ---- Input --------------------------------------------------------------

void PushBytes(const std::uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) KeyboardPush(bytes[i]);
}

void ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  presentPending = true;
}

// Ctrl+0: out of full screen and out of maximised, at the size chosen at start.
void RestoreAutomaticSize() {
  SDL_SetWindowFullscreen(window, 0);
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(window);
  const int scale = ChooseScale(SDL_GetWindowDisplayIndex(window)).scale;
  SDL_SetWindowSize(window, kScreenWidth * scale, kScreenHeight * scale);
  presentPending = true;
}

void DoWindowAction(WindowAction action) {
  if (action == WindowAction::ToggleFullScreen) ToggleFullScreen();
  if (action == WindowAction::AutomaticSize) RestoreAutomaticSize();
}

bool& QueuedState(MouseButton button) {
  if (button == MouseButton::Left) return leftDown;
  return button == MouseButton::Right ? rightDown : middleDown;
}

void QueueButton(MouseButton button, bool down) {
  QueuedState(button) = down;
  MouseQueueButton(button, down);
}

bool HandleMouseButton(const SDL_MouseButtonEvent& event) {
  MouseButton button;
  if (event.button == SDL_BUTTON_LEFT) {
    button = MouseButton::Left;
  } else if (event.button == SDL_BUTTON_RIGHT) {
    button = MouseButton::Right;
  } else if (event.button == SDL_BUTTON_MIDDLE) {
    button = MouseButton::Middle;
  } else {
    return false;
  }
  int x = 0, y = 0;
  WindowToScreen(event.x, event.y, x, y);
  MouseQueueMove(x, y);
  QueueButton(button, event.type == SDL_MOUSEBUTTONDOWN);
  return true;
}

// Each notch is queued with the pointer's position, so that it zooms at the
// place where it was turned.
bool HandleWheel(const SDL_MouseWheelEvent& event) {
  int notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
  notches = std::clamp(notches, -kMaxWheelNotches, kMaxWheelNotches);
  if (notches == 0) return false;
  int x = 0, y = 0;
  WindowToScreen(event.mouseX, event.mouseY, x, y);
  MouseQueueMove(x, y);
  for (int i = 0; i < std::abs(notches); ++i) MouseQueueWheel(notches);
  return true;
}

// After a resize the picture lies elsewhere in the window: the pointer,
// unmoved, stands over another screen pixel.
void RemapPointer() {
  int wx = 0, wy = 0;
  if (SDL_GetMouseFocus() != window) return;
  SDL_GetMouseState(&wx, &wy);
  int x = 0, y = 0;
  WindowToScreen(wx, wy, x, y);
  MouseQueueMove(x, y);
}

bool HandleKeyDown(const SDL_KeyboardEvent& event) {
  const KeyBytes result = MapSdlKeyDown(event.keysym.sym, event.keysym.mod, event.keysym.scancode);
  suppressText = result.suppressText;
  if (result.window != WindowAction::None) {
    if (event.repeat == 0) DoWindowAction(result.window);
    return false;
  }
  PushBytes(result.bytes, result.count);
  return result.count > 0;
}

bool HandleText(const SDL_TextInputEvent& event) {
  if (suppressText) return false;
  std::uint8_t bytes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
  const int count = MapSdlText(event.text, bytes, SDL_TEXTINPUTEVENT_TEXT_SIZE);
  PushBytes(bytes, count);
  return count > 0;
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A button released outside the window must not leave a drag hanging.
      if (leftDown) QueueButton(MouseButton::Left, false);
      if (rightDown) QueueButton(MouseButton::Right, false);
      if (middleDown) QueueButton(MouseButton::Middle, false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      RemapPointer();
      presentPending = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      presentPending = true;
      break;
    default:
      break;
  }
}

// Translates one event; true when it gave the program input.
bool HandleEvent(const SDL_Event& event, bool inDialog) {
  switch (event.type) {
    case SDL_QUIT:
      quitRequested = true;
      KeyboardClear();
      KeyboardPushQuit(inDialog);
      return true;
    case SDL_KEYDOWN:
      return HandleKeyDown(event.key);
    case SDL_TEXTINPUT:
      return HandleText(event.text);
    case SDL_MOUSEMOTION: {
      int x = 0, y = 0;
      WindowToScreen(event.motion.x, event.motion.y, x, y);
      MouseQueueMove(x, y);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return HandleMouseButton(event.button);
    case SDL_MOUSEWHEEL:
      return HandleWheel(event.wheel);
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
             event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    default:
      return false;
  }
}

bool PumpEvents(bool inDialog) {
  bool input = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    input |= HandleEvent(event, inDialog);
    if (event.type == SDL_MOUSEMOTION) NoteInputTaken();
  }
  return input;
}

// ---- Pacing ---------------------------------------------------------------

// The window's events without any wait, and what changed on the screen
// shown when a present is due. The close button and SIGTERM give Esc to a
// dialog (or long work, which takes it as a request to stop), Alt+X to the
// main loop. Whether anything came or changed.
bool TakeEventsAndShow(bool inDialog) {
  bool input = PumpEvents(inDialog);
  if (quitRequested && KeyboardEmpty()) {
    KeyboardPushQuit(inDialog);
    input = true;
  }
  const bool changed = TakeScreenChanged();
  if (changed) presentPending = true;
  PresentIfDue();
  return input || changed;
}

// The key test found the keyboard empty: take the window's events, show
// what changed, and once two polls in a row brought nothing, sleep until
// the next event (or until a held-back present is due).
void SdlPollInput(bool inDialog) {
  if (window == nullptr) return;
  const bool active = TakeEventsAndShow(inDialog);
  idlePolls = active || !KeyboardEmpty() || !MouseQueueEmpty() ? 0 : idlePolls + 1;
  if (idlePolls < 2) return;

  int timeout = presentPending ? MsUntilPresentDue() : kIdleWakeMs;
  const std::int64_t due = MillisecondsUntilWake();
  if (due >= 0 && due < timeout) timeout = static_cast<int>(due);
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout) != 0) {
    bool input = HandleEvent(event, inDialog);
    if (event.type == SDL_MOUSEMOTION) NoteInputTaken();
    input |= PumpEvents(inDialog);
    if (input) idlePolls = 0;
  }
  PresentIfDue();
}

// Long work: the same without any wait.
void SdlBusyPoll() {
  if (window != nullptr) (void)TakeEventsAndShow(true);
}

std::uint64_t SdlMilliseconds() { return SDL_GetTicks64(); }

void SdlMouseWarped(int x, int y) {
  if (window == nullptr) return;
  int wx = 0, wy = 0;
  ScreenToWindow(x, y, wx, wy);
  SDL_WarpMouseInWindow(window, wx, wy);
}

void SdlMouseVisibility(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

const Backend kSdlBackend = {nullptr,         SdlPollInput,    SdlMouseWarped, SdlMouseVisibility,
                             CloseSdlBackend, SdlMilliseconds, SdlBusyPoll};

void SetUpPalette() {
  for (int i = 0; i < 16; ++i) {
    paletteArgb[i] = 0xFF000000u | (std::uint32_t{kPalette[i][0]} << 16) |
                     (std::uint32_t{kPalette[i][1]} << 8) | kPalette[i][2];
  }
}

void SetUpRefresh() {
  int rate = 60;
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) {
    rate = mode.refresh_rate;
  }
  refreshTicks = SDL_GetPerformanceFrequency() / static_cast<Uint64>(rate);
}

// SDL turns SIGINT and SIGTERM into a request to quit, which ends the editor
// as Alt+X does, keeping what no file holds. A hangup (the terminal that
// started it closed) must end it the same way instead of killing it: it is
// passed on as SIGTERM, to SDL's own handler (raise is safe in a handler).
void TerminateOnHangUp(int) { raise(SIGTERM); }

void HangUpAsTerminate() {
  struct sigaction hangUp {};
  hangUp.sa_handler = TerminateOnHangUp;
  sigemptyset(&hangUp.sa_mask);
  sigaction(SIGHUP, &hangUp, nullptr);
}

bool Fail(std::string& error, const std::string& what) {
  error = what;
  CloseSdlBackend();
  return false;
}

bool FailSdl(std::string& error, const char* what) {
  return Fail(error, std::string(what) + ": " + SDL_GetError());
}

// Wayland needs its runtime directory; without one, probing it only prints
// a complaint of the Wayland library.
bool WaylandReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return std::getenv("XDG_RUNTIME_DIR") != nullptr || (display != nullptr && display[0] == '/');
}

// With no display SDL falls back on drivers that show nothing, and the
// editor would run unseen: unless SDL_VIDEODRIVER names a driver, only those
// that show a window are tried. Their list, kNoDriver when there is none,
// empty when SDL_VIDEODRIVER chooses.
constexpr const char* kNoDriver = "-";
std::string ChooseVideoDrivers() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return "";
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !WaylandReachable()) continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  return drivers.empty() ? kNoDriver : drivers;
}

std::string NoDisplay(const std::string& tried) {
  const char* x11 = std::getenv("DISPLAY");
  return TrFill("zadny displej (DISPLAY=%s, zkouseno: %s)", {x11 != nullptr ? x11 : "", tried});
}

void SetSdlTitle(const char* title) {
  if (window == nullptr) return;
  SDL_SetWindowTitle(window, title);
  SetX11WindowTitle(window, title);
}

}  // namespace

bool OpenSdlBackend(std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  GuardX11Errors();
  const std::string drivers = ChooseVideoDrivers();
  if (drivers == kNoDriver) return Fail(error, NoDisplay("nic"));
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    return drivers.empty() ? FailSdl(error, "SDL_Init") : Fail(error, NoDisplay(drivers));
  }
  HangUpAsTerminate();
  const WindowScale choice = ChooseScale(0);
  if (!choice.warning.empty()) WriteErrorLine(choice.warning);
  window = SDL_CreateWindow(WindowTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            kScreenWidth * choice.scale, kScreenHeight * choice.scale,
                            SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window == nullptr) return FailSdl(error, "SDL_CreateWindow");
  SetSdlWindowIcon(window);
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return FailSdl(error, "SDL_CreateRenderer");
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              kScreenWidth, kScreenHeight);
  if (texture == nullptr) return FailSdl(error, "SDL_CreateTexture");
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SetUpPalette();
  SetUpRefresh();
  pacing.on = std::getenv("CUPREX_PACING_STATS") != nullptr;
  SDL_ShowCursor(MouseVisible() ? SDL_ENABLE : SDL_DISABLE);
  SDL_StartTextInput();
  SetWindowTitleHook(SetSdlTitle);
  shown = false;
  presentPending = true;
  InstallBackend(&kSdlBackend);
  return true;
}

void CloseSdlBackend() {
  SetWindowTitleHook(nullptr);
  ReportPacing();
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  if (SDL_WasInit(0) != 0) SDL_Quit();
}
