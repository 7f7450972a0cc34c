// PNG pictures in the page, which has no libpng: written without
// compression (a zlib stream of stored blocks), which every reader takes,
// through the atomic text writer as on the desktop. Reading them back is for
// the desktop's tests only.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/png_file.h"
#include "platform/text_file.h"
#include "platform/web/png_bytes.h"

namespace {

constexpr std::size_t kStoredBlock = 65535;  // the most a stored block holds

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> entries{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    entries[n] = c;
  }
  return entries;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0) {
  const auto& table = kCrcTable;
  crc = ~crc;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void Chunk(std::string& out, std::string_view type, std::string_view data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out += type;
  out += data;
  PutBigEndian(out, Crc32(std::string_view(out).substr(start)));
}

// The rows, each after its filter byte 0 (none), as a zlib stream.
std::string StoredZlib(int width, int height, const std::uint8_t* rgb) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  std::string raw;
  raw.reserve((rowBytes + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(rgb + rowBytes * y), rowBytes);
  }
  std::string zlib = "\x78\x01";
  std::uint32_t a = 1, b = 0;  // Adler-32
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  for (std::size_t at = 0; at < raw.size() || at == 0; at += kStoredBlock) {
    const std::size_t length = std::min(kStoredBlock, raw.size() - at);
    zlib += static_cast<char>(at + length >= raw.size() ? 1 : 0);  // the last block says so
    zlib += static_cast<char>(length & 0xFF);
    zlib += static_cast<char>(length >> 8);
    zlib += static_cast<char>(~length & 0xFF);
    zlib += static_cast<char>((~length >> 8) & 0xFF);
    zlib.append(raw, at, length);
  }
  PutBigEndian(zlib, (b << 16) | a);
  return zlib;
}

}  // namespace

std::string PngBytes(int width, int height, const std::uint8_t* rgb) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", StoredZlib(width, height, rgb));
  Chunk(png, "IEND", "");
  return png;
}

bool EncodePngRgb(int width, int height, const std::uint8_t* rgb, std::vector<std::uint8_t>& bytes,
                  std::string&) {
  const std::string png = PngBytes(width, height, rgb);
  bytes.assign(png.begin(), png.end());
  return true;
}

bool WritePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb,
                 std::string& reason) {
  const int error = WriteFileAtomically(path, PngBytes(width, height, rgb));
  if (error != 0) reason = FileErrorReason(error);
  return error == 0;
}

bool ReadPngRgb(const std::string&, int&, int&, std::vector<std::uint8_t>&, std::string& reason) {
  reason = "v prohlizeci nelze cist obrazky PNG";
  return false;
}
