#pragma once
// Translation of the page's key-down events (the DOM's KeyboardEvent) into
// the BIOS bytes of the keyboard buffer, as the SDL window maps its keys.
// `key` is the event's key value (the character typed, layout and Shift
// respected, or a name such as "ArrowUp"); `code` names the key's place
// ("KeyX"), which serves only Alt+letter on layouts whose letters are not
// Latin.

#include <cstdint>
#include <string_view>

// Modifier bits as the page passes them.
inline constexpr unsigned kDomAlt = 1;
inline constexpr unsigned kDomCtrl = 2;
inline constexpr unsigned kDomAltGraph = 4;
inline constexpr unsigned kDomMeta = 8;

struct DomKeyResult {
  std::uint8_t bytes[2] = {0, 0};
  int count = 0;                  // bytes for the keyboard buffer (0..2)
  bool toggleFullScreen = false;  // Alt+Enter: the page's, never the program's
  bool consumed = false;          // the browser must not act on the key too
};

DomKeyResult MapDomKeyDown(std::string_view key, std::string_view code, unsigned modifiers);
