#pragma once
// Key codes as the keyboard buffer delivers them: a typed key is its ASCII
// code; an extended key is 0 followed by its scan code.

#include <cstdint>

// What a key read gives when no key was waiting (both codes).
inline constexpr std::uint8_t kNoKey = 255;

// ASCII codes of the keys that the program tests by name. Ctrl+A..Ctrl+Z
// give 1..26, as a PC BIOS delivers them.
enum AsciiKey : std::uint8_t {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyCtrlY = 25,
  kKeyCtrlZ = 26,
  kKeyEsc = 27,
  kKeySpace = 32,
};

// Scan codes of the extended keys (the byte after 0).
enum ScanKey : std::uint8_t {
  kScanShiftTab = 0x0F,
  kScanAltX = 0x2D,
  kScanF1 = 0x3B,
  kScanF2 = 0x3C,
  kScanF3 = 0x3D,
  kScanF10 = 0x44,
  kScanHome = 0x47,
  kScanUp = 0x48,
  kScanPgUp = 0x49,
  kScanLeft = 0x4B,
  kScanRight = 0x4D,
  kScanEnd = 0x4F,
  kScanDown = 0x50,
  kScanPgDn = 0x51,
  kScanInsert = 0x52,
  kScanDelete = 0x53,
  kScanPrintScreen = 0x72,
  kScanF11 = 0x85,
  kScanF12 = 0x86,
};

// Scan codes of the letter keys A..Z; Alt+letter is 0 and the letter's scan code.
inline constexpr std::uint8_t kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Ctrl and a letter (either case): 1 for A .. 26 for Z.
constexpr std::uint8_t CtrlKey(char letter) {
  return static_cast<std::uint8_t>((letter | 0x20) - 'a' + 1);
}
