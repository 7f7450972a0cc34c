/*
 * Splits the keyboard's byte stream into an ASCII and a scan code, with 255 meaning none.
 */
#include "shell/key_input.h"

#include "platform/keyboard.h"

void ReadKeyNoWait(std::uint8_t& ascii, std::uint8_t& scan) {
  ascii = KeyPressed() ? ReadKey() : 255;
  scan = ascii == 0 ? ReadKey() : 255;
}

void WaitForKey() {
  std::uint8_t ascii = 255;
  std::uint8_t scan = 255;
  do {
    ReadKeyNoWait(ascii, scan);
  } while (ascii == 255 && scan == 255);
}
