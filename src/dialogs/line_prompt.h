#pragma once
// A one-line editor on the message line: the save-as prompt's and the
// prompts for new names.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_table.h"

// Whether the character may be appended to the text as it stands (never
// true for Backspace, Enter, Esc or kNoKey).
using PromptFilter = bool (*)(std::string_view text, std::uint8_t c);

// A prompt in progress, for its key table's actions.
struct LinePrompt {
  KeyRead key;
  std::string_view label;
  std::string& text;
  std::size_t maxLength;
  PromptFilter accepts;
  std::size_t shownFrom = 0;  // where the shown part of the text begins
};

// The actions of a prompt's keys: a typed character appended when accepted
// while the text is shorter than maxLength, Backspace taking back the last
// one (and clearing the line), Enter and Esc ending the prompt.
KeyResult PromptAppendKey(LinePrompt& prompt);
KeyResult PromptBackspaceKey(LinePrompt& prompt);
KeyResult PromptEndKey(LinePrompt& prompt);

// Clears the message line, then until a row ends it: draws the label and the
// text and runs the keys of `rows`. A text too long for the line shows "~"
// and its end. Returns the key that ended it.
std::uint8_t PromptLine(std::span<const KeyRow<LinePrompt>> rows, std::string_view label,
                        std::string& text, std::size_t maxLength, PromptFilter accepts);

// The same with the keys of a new name's prompt (no line in the key help).
std::uint8_t PromptText(std::string_view label, std::string& text, std::size_t maxLength,
                        PromptFilter accepts);

// The keys of the prompt for a new name (none has a line in the key help).
std::vector<KeyRowInfo> NameKeyRows();

// Characters that a name keeps through a save and a load: the first a start
// character of the CUP format, every one a text character.
bool AcceptsNameCharacter(std::string_view text, std::uint8_t c);
// The prompt for a board's or a group's name, starting from `name`: true on
// Enter with a name that is not empty (at most 64 characters).
bool PromptName(std::string_view label, std::string& name);
