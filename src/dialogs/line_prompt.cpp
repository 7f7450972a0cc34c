#include "dialogs/line_prompt.h"

#include "files/cup_characters.h"
#include "model/types.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/modal_loop.h"

namespace {

constexpr int kLineLeft = 10;
constexpr int kLineRight = 630;
// Characters of the font that fit on the message line from its left edge.
constexpr std::size_t kLineCharacters = (kLineRight - kLineLeft + 1) / 8;

// The message line, in its own colours.
void ClearMessageLine() {
  SetColor(7);
  SetFillStyle(SolidFill, 6);
  Bar(kLineLeft, 356, kLineRight, 369);
}

// Where the shown part of the text begins: all of it when it fits, else as
// much of its end as fits after a "~" that says the start is cut.
std::size_t ShownFrom(std::string_view label, const std::string& text) {
  const std::size_t room = kLineCharacters > label.size() ? kLineCharacters - label.size() : 0;
  if (text.size() <= room) return 0;
  return room == 0 ? text.size() : text.size() - (room - 1);
}

std::string ShownLine(std::string_view label, const std::string& text, std::size_t from) {
  return std::string(label) + (from == 0 ? text : "~" + text.substr(from));
}

// Between two clears the text only grows, so drawing it again over itself
// changes nothing on screen; a shown part that moves needs a clear.
void DrawPrompt(LinePrompt& prompt) {
  if (const std::size_t now = ShownFrom(prompt.label, prompt.text); now != prompt.shownFrom) {
    prompt.shownFrom = now;
    ClearMessageLine();
  }
  OutTextXY(kLineLeft, 360, ShownLine(prompt.label, prompt.text, prompt.shownFrom));
}

// The keys of a prompt for a name or a value; the key help leaves them out.
constexpr KeyRow<LinePrompt> kPlainKeys[] = {
    {AsciiKey(kKeyBackspace), PromptBackspaceKey, nullptr, kNoHelpLine},
    {AsciiKey(kKeyEnter), PromptEndKey, nullptr, kNoHelpLine},
    {AsciiKey(kKeyEsc), PromptEndKey, nullptr, kNoHelpLine},
    {TextKeys(), PromptAppendKey, nullptr, kNoHelpLine},
};

}  // namespace

KeyResult PromptAppendKey(LinePrompt& prompt) {
  if (prompt.accepts(prompt.text, prompt.key.ascii) && prompt.text.size() < prompt.maxLength) {
    prompt.text.push_back(static_cast<char>(prompt.key.ascii));
  }
  return KeyResult::Done;
}

KeyResult PromptBackspaceKey(LinePrompt& prompt) {
  if (!prompt.text.empty()) prompt.text.pop_back();
  ClearMessageLine();
  return KeyResult::Done;
}

KeyResult PromptEndKey(LinePrompt&) { return KeyResult::Ends; }

std::uint8_t PromptLine(std::span<const KeyRow<LinePrompt>> rows, std::string_view label,
                        std::string& text, std::size_t maxLength, PromptFilter accepts) {
  ClearMessageLine();
  LinePrompt prompt{{}, label, text, maxLength, accepts, ShownFrom(label, text)};
  return RunModal(rows, prompt, DrawPrompt).key.code;
}

std::uint8_t PromptText(std::string_view label, std::string& text, std::size_t maxLength,
                        PromptFilter accepts) {
  return PromptLine(kPlainKeys, label, text, maxLength, accepts);
}

std::vector<KeyRowInfo> NameKeyRows() { return DescribeKeyRows<LinePrompt>(kPlainKeys); }

bool AcceptsNameCharacter(std::string_view text, std::uint8_t c) {
  return IsCupTextCharacter(c) && (!text.empty() || IsCupStartCharacter(c));
}

bool PromptName(std::string_view label, std::string& name) {
  constexpr std::size_t kMaxName = sizeof(NameStr::text);
  if (name.size() > kMaxName) name.resize(kMaxName);
  return PromptText(label, name, kMaxName, AcceptsNameCharacter) == kKeyEnter && !name.empty();
}
