#include "shell/title.h"

#include <cstring>
#include <string_view>

#include "model/state.h"
#include "platform/window_title.h"

namespace {

// What the title was made from, so that a pass with no change builds nothing.
const Board* titleBoard = nullptr;
FileNameStr titleFile;
bool titleMade = false;

}  // namespace

void UpdateTitle() {
  if (titleMade && currentBoard == titleBoard &&
      (currentBoard == nullptr || currentBoard->fileName.View() == titleFile.View())) {
    return;
  }
  titleMade = true;
  titleBoard = currentBoard;
  titleFile = currentBoard != nullptr ? currentBoard->fileName : FileNameStr();
  if (currentBoard == nullptr) {
    SetWindowTitle("cuprex");
    return;
  }
  // Built in place: a pass allocates nothing.
  constexpr std::string_view kPrefix = "cuprex \u2013 ";
  char text[kPrefix.size() + sizeof titleFile.text];
  std::memcpy(text, kPrefix.data(), kPrefix.size());
  std::memcpy(text + kPrefix.size(), titleFile.text, titleFile.len);
  SetWindowTitle(std::string_view(text, kPrefix.size() + titleFile.len));
}
