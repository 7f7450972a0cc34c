#pragma once
// The character classes of the CUP reading rules that a name depends on: a
// name comes back from a save and a load unchanged when its first character
// is a start character and every character is a text character.

constexpr bool IsCupLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A token begins here ("!" to "?", letters; the delimiters among them).
constexpr bool IsCupStartCharacter(unsigned char c) {
  return (c >= 33 && c <= 63) || IsCupLetter(c);
}

// Collected into a token's text (" " to ":", "?", letters).
constexpr bool IsCupTextCharacter(unsigned char c) {
  return (c >= 32 && c <= 58) || c == '?' || IsCupLetter(c);
}
