// iconv for wasi-libc, whose iconv knows no CP852: the text screen opens
// exactly one conversion (CP852 to UTF-8), and this gives it from the table.
// Linked only into the web build, where it stands in for the C library's.

#include <errno.h>
#include <iconv.h>

#include <cstring>

#include "platform/web/cp852_table.h"

namespace {

int descriptor = 0;  // the one conversion's handle; its address is the iconv_t

bool Named(const char* name, const char* want) { return std::strcmp(name, want) == 0; }

// UTF-8 of a code point below 0x10000; the byte count.
int EncodeUtf8(char16_t code, char* out) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (code >> 12));
  out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (code & 0x3F));
  return 3;
}

}  // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
  if (!(Named(to, "UTF-8") && Named(from, "CP852"))) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
  }
  return &descriptor;
}

extern "C" size_t iconv(iconv_t, char** in, size_t* inLeft, char** out, size_t* outLeft) {
  if (in == nullptr || *in == nullptr) return 0;  // a reset: the conversion keeps no state
  while (*inLeft > 0) {
    const auto byte = static_cast<unsigned char>(**in);
    char encoded[3];
    const int size =
        byte < 0x80 ? EncodeUtf8(byte, encoded) : EncodeUtf8(kCp852Upper[byte - 0x80], encoded);
    if (*outLeft < static_cast<size_t>(size)) {
      errno = E2BIG;
      return static_cast<size_t>(-1);
    }
    std::memcpy(*out, encoded, static_cast<size_t>(size));
    *out += size;
    *outLeft -= static_cast<size_t>(size);
    ++*in;
    --*inLeft;
  }
  return 0;
}

extern "C" int iconv_close(iconv_t) { return 0; }
