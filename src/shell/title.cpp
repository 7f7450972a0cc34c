#include "shell/title.h"

#include <cstring>
#include <string_view>

#include "model/history.h"
#include "model/state.h"
#include "platform/window_title.h"

namespace {

// What the title was made from, so that a pass with no change builds nothing.
const Board* titleBoard = nullptr;
FileNameStr titleFile;
bool titleModified = false;
bool titleMade = false;

}  // namespace

void UpdateTitle() {
  const bool modified = BoardModified(currentBoard);
  if (titleMade && currentBoard == titleBoard && modified == titleModified &&
      (currentBoard == nullptr || currentBoard->fileName.View() == titleFile.View())) {
    return;
  }
  titleMade = true;
  titleBoard = currentBoard;
  titleModified = modified;
  titleFile = currentBoard != nullptr ? currentBoard->fileName : FileNameStr();
  if (currentBoard == nullptr) {
    SetWindowTitle("cuprex");
    return;
  }
  // Built in place: a pass allocates nothing.
  constexpr std::string_view kPrefix = "cuprex \u2013 ";
  constexpr std::string_view kModified = " *";
  char text[kPrefix.size() + sizeof titleFile.text + kModified.size()];
  std::size_t length = kPrefix.copy(text, kPrefix.size());
  std::memcpy(text + length, titleFile.text, titleFile.len);
  length += titleFile.len;
  if (modified) length += kModified.copy(text + length, kModified.size());
  SetWindowTitle(std::string_view(text, length));
}
