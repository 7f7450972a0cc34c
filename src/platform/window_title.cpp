#include "platform/window_title.h"

namespace {

// Room for any title the program makes, so that setting one never allocates
// (the main loop sets it every pass).
constexpr std::size_t kTitleRoom = 512;

std::string InitialTitle() {
  std::string text;
  text.reserve(kTitleRoom);
  text = "cuprex";
  return text;
}

std::string title = InitialTitle();
void (*titleHook)(const char*) = nullptr;

}  // namespace

void SetWindowTitle(std::string_view text) {
  if (text == title) return;
  title.assign(text);
  if (titleHook != nullptr) titleHook(title.c_str());
}

const std::string& WindowTitle() { return title; }

void SetWindowTitleHook(void (*hook)(const char*)) { titleHook = hook; }
