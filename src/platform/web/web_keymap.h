#pragma once
// Translation of the page's key-down events (the DOM's KeyboardEvent) into
// the BIOS bytes of the keyboard buffer, through the key map that every
// backend shares (platform/key_map.h). `key` is the event's key value (the
// character typed, layout and Shift respected, or a name such as
// "ArrowUp"); `code` names the key's place ("KeyX", "Numpad8").

#include <cstdint>
#include <string_view>

#include "platform/key_map.h"

// Modifier bits as the page passes them.
inline constexpr unsigned kDomAlt = 1;
inline constexpr unsigned kDomCtrl = 2;
inline constexpr unsigned kDomAltGraph = 4;
inline constexpr unsigned kDomMeta = 8;
inline constexpr unsigned kDomNumLock = 16;
inline constexpr unsigned kDomShift = 32;

// The bytes of the key; a typed character comes with its key-down here (the
// window gets it as text input instead).
KeyBytes MapDomKeyDown(std::string_view key, std::string_view code, unsigned modifiers);

// Whether the page keeps the key from the browser: it gave the program
// bytes, is the page's own (Alt+Enter, Ctrl+0) or is an Alt chord.
bool DomKeyTaken(const KeyBytes& result);
