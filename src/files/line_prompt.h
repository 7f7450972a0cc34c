#pragma once
// A one-line editor on the message line: the save-as prompt's and the
// prompts for new names.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Whether the character may be appended to the text as it stands (never
// true for Backspace, Enter, Esc or kNoKey).
using PromptFilter = bool (*)(std::string_view text, std::uint8_t c);

// Clears the message line, then until Enter or Esc: draws the label and the
// text, reads a key without waiting, appends an accepted character while the
// text is shorter than maxLength, and takes back the last one on Backspace
// (clearing the line). A text too long for the line shows "~" and its end. Returns
// the key that ended it.
std::uint8_t PromptLine(std::string_view label, std::string& text, std::size_t maxLength,
                        PromptFilter accepts);

// Characters that a name keeps through a save and a load: the first a start
// character of the CUP format, every one a text character.
bool AcceptsNameCharacter(std::string_view text, std::uint8_t c);
// The prompt for a board's or a group's name, starting from `name`: true on
// Enter with a name that is not empty (at most 64 characters).
bool PromptName(std::string_view label, std::string& name);
