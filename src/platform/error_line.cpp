/*
 * Sends text to stderr by length, needing no terminating zero.
 */
#include "platform/error_line.h"

#include <cstdio>

void WriteErrorLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}
