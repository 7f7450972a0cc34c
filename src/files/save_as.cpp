#include "files/save_as.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "files/cup_writer.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/key_reader.h"

namespace {

constexpr std::size_t kMaxName = 12;     // typed names; a loaded one may be longer
constexpr std::size_t kMaxBareName = 8;  // longest name that still gets ".CUP"
constexpr std::string_view kLabel = " Ulozit jako: ";
constexpr std::size_t kLineCharacters = 77;  // the message line, 10..630

// The message line, in its own colours.
void ClearMessageLine() {
  SetColor(7);
  SetFillStyle(SolidFill, 6);
  Bar(10, 356, 630, 369);
}

bool IsNameCharacter(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_';
}

// The prompt and as much of the name's end as the line holds. Only a name
// that fits can grow, so the text still only grows between two clears.
std::string PromptText(const std::string& name) {
  const std::size_t room = kLineCharacters - kLabel.size();
  if (name.size() <= room) return std::string(kLabel) + name;
  return std::string(kLabel) + "~" + name.substr(name.size() - (room - 1));
}

// Edits the working name until Enter or Esc; returns the key that ended it.
std::uint8_t EditName(std::string& name) {
  std::uint8_t ascii = kNoKey;
  std::uint8_t scan = kNoKey;
  do {
    // Between two clears the text only grows, so drawing it again over
    // itself changes nothing on screen.
    OutTextXY(10, 360, PromptText(name));
    ReadKeyNoWait(ascii, scan);
    if (IsNameCharacter(ascii)) {
      if (name.size() < kMaxName) name.push_back(static_cast<char>(ascii));
    } else if (ascii == kKeyBackspace) {
      if (!name.empty()) name.pop_back();
      ClearMessageLine();
    }
  } while (ascii != kKeyEnter && ascii != kKeyEsc);
  return ascii;
}

}  // namespace

FileOutcome SaveBoardAs(Board* board) {
  if (board == nullptr) return {};
  ClearMessageLine();
  // The whole present name, however long: Enter alone saves under it again.
  std::string name = board->fileName.Str();
  if (EditName(name) == kKeyEsc) return {};
  if (name.find('.') == std::string::npos && name.size() <= kMaxBareName) name += ".CUP";
  // The board takes the name only with a save that worked: after a failed
  // one, U still goes to the file that the board was saved to before.
  const FileNameStr oldName = board->fileName;
  board->fileName.Set(name);
  FileOutcome outcome = SaveBoard(board);
  if (outcome.ok) {
    board->partlyLoaded = false;  // the user chose where this part goes
  } else {
    board->fileName = oldName;
  }
  return outcome;
}
