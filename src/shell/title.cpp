/*
 * Composes the window title from the current board's file name and its modified state, in a stack
 * buffer.
 */
#include "shell/title.h"

#include <cstring>
#include <string_view>

#include "model/history.h"
#include "model/state.h"
#include "platform/window_title.h"

// Built in place every pass; the window is told only when the text differs.
void UpdateTitle() {
  if (currentBoard == nullptr) {
    SetWindowTitle("cuprex");
    return;
  }
  constexpr std::string_view kPrefix = "cuprex \u2013 ";
  constexpr std::string_view kModified = " *";
  const FileNameStr& file = currentBoard->fileName;
  // Sized in bytes for the longest case: prefix, full name field and mark.
  char text[kPrefix.size() + sizeof file.text + kModified.size()];
  std::size_t length = kPrefix.copy(text, kPrefix.size());
  std::memcpy(text + length, file.text, file.len);
  length += file.len;
  if (BoardModified(currentBoard)) length += kModified.copy(text + length, kModified.size());
  // The text has no terminating zero, so its length travels with it.
  SetWindowTitle(std::string_view(text, length));
}
