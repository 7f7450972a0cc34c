#pragma once
// The upper half of the PC code page CP852 (bytes 0x80..0xFF) as Unicode
// code points; the lower half is ASCII. The web build converts the text
// screen with it, since the C library there has no CP852 in iconv.

inline constexpr int kCp852UpperCount = 128;
extern const char16_t kCp852Upper[kCp852UpperCount];
