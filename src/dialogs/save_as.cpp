#include "dialogs/save_as.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/line_prompt.h"
#include "files/cup_writer.h"
#include "platform/key_codes.h"
#include "platform/translation.h"

namespace {

constexpr std::size_t kMaxName = 12;     // typed names; a loaded one may be longer
constexpr std::size_t kMaxBareName = 8;  // longest name that still gets ".CUP"

bool IsFileNameCharacter(std::string_view, std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_';
}

// In the order of the key help.
constexpr KeyRow<LinePrompt> kSaveAsKeys[] = {
    {TextKeys(), PromptAppendKey, nullptr, {"A-Z 0-9 ._", "pripsat (nejvyse 12)"}},
    {AsciiKey(kKeyBackspace), PromptBackspaceKey, nullptr, {"Backspace", "smazat posledni znak"}},
    {AsciiKey(kKeyEnter), PromptEndKey, nullptr, {"Enter", "ulozit"}},
    {AsciiKey(kKeyEsc), PromptEndKey, nullptr, {"Esc", "zrusit"}},
};

}  // namespace

std::vector<KeyRowInfo> SaveAsKeyRows() { return DescribeKeyRows<LinePrompt>(kSaveAsKeys); }

FileOutcome SaveBoardAs(Board* board) {
  if (board == nullptr) return {};
  // The whole present name, however long: Enter alone saves under it again.
  std::string name = board->fileName.Str();
  if (PromptLine(kSaveAsKeys, Tr(" Ulozit jako: "), name, kMaxName, IsFileNameCharacter) == kKeyEsc)
    return {};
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
