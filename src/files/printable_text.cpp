/*
 * Scans the text once from the front: printable ASCII and whole sequences that the decoder accepts
 * are copied, a backslash is doubled, and any other byte becomes a four-character escape before
 * the scan moves on by one.
 */
#include "files/printable_text.h"

#include <cstdint>

namespace {

// Bytes of the well-formed UTF-8 sequence of a printable character (from
// U+00A0) that starts at text[at]; 0 for anything else.
std::size_t PrintableSequence(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0u) != 0x80u) return 0;
    code = code << 6 | (next & 0x3Fu);
  }
  // Indexed by length, the smallest code that needs so many bytes, which refuses overlong forms:
  // E0 80 AF decodes to 0x2F, below 0x800.
  constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (code < kShortest[length] || code > 0x10FFFF || surrogate || code < 0xA0) return 0;
  return length;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '\\') {
      out += "\\\\";
      ++at;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      // A refused sequence loses only its first byte here, and the rest is judged afresh: C2 9B
      // decodes to 0x9B, below 0xA0, and comes out as \xc2\x9b.
      ++at;
    } else if (const std::size_t length = byte >= 0x80 ? PrintableSequence(text, at) : 0) {
      out.append(text.substr(at, length));
      at += length;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0Fu];
      ++at;
    }
  }
  return out;
}
