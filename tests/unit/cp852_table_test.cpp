// The code page table of the web build against the system's iconv, which
// the desktop build converts with.
#include "platform/web/cp852_table.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

std::string Utf8(char16_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

TEST(Cp852Table, EveryUpperByteAsIconvConvertsIt) {
  iconv_t cd = iconv_open("UTF-8", "CP852");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    char in = static_cast<char>(byte);
    char out[8];
    char* inPtr = &in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << byte;
    EXPECT_EQ(std::string(out, sizeof out - outLeft), Utf8(kCp852Upper[byte - 0x80])) << byte;
  }
  iconv_close(cd);
  // The two characters of the report: the board header and the point line.
  EXPECT_EQ(Utf8(kCp852Upper[0xB2 - 0x80]), "\u2593");
  EXPECT_EQ(Utf8(kCp852Upper[0xFE - 0x80]), "\u25A0");
}

}  // namespace
