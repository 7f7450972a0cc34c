/*
 * Takes one whole key, one or two bytes, off the keyboard buffer.
 */
#include "platform/key_reader.h"

#include "platform/key_codes.h"
#include "platform/keyboard.h"

void ReadKeyNoWait(std::uint8_t& ascii, std::uint8_t& scan) {
  ascii = KeyPressed() ? ReadKey() : kNoKey;
  scan = ascii == 0 ? ReadKey() : kNoKey;
}
