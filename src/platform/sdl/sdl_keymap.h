#pragma once
// Translation of SDL keyboard events into the BIOS bytes of the keyboard
// buffer. Printable characters come from text input (so the layout and
// Shift are respected); key-down events give the control and extended keys,
// through the key map that every backend shares (platform/key_map.h).

#include <SDL.h>

#include <cstdint>

#include "platform/key_map.h"

// A key-down (or key-repeat) event. The scancode (the key's place on the
// keyboard) serves only Alt+letter on layouts whose letter keys are not
// Latin, where the keycode names no letter A..Z.
KeyBytes MapSdlKeyDown(SDL_Keycode key, std::uint16_t mod,
                       SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN);

// A text-input event: its printable ASCII characters (32..126) into out, at
// most max of them; characters outside ASCII are left out. Returns the count.
int MapSdlText(const char* utf8, std::uint8_t* out, int max);
