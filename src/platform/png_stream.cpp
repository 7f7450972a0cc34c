#include "platform/png_stream.h"

#include <array>
#include <string_view>

namespace {

constexpr std::uint32_t kAdlerBase = 65521;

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

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = ~0u;
  for (unsigned char b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out += type;
  out += data;
  AppendBigEndian(out, Crc32(std::string_view(out).substr(start)));
}

// The Adler-32 of two runs of bytes from those of each and the second's
// length, as zlib's adler32_combine works it out.
std::uint32_t CombineAdler(std::uint32_t first, std::uint32_t second, std::uint64_t length) {
  const std::uint64_t rest = length % kAdlerBase;
  std::uint64_t a = first & 0xFFFF;
  std::uint64_t b = (rest * a) % kAdlerBase;
  a += (second & 0xFFFF) + kAdlerBase - 1;
  b += (first >> 16) + (second >> 16) + kAdlerBase - rest;
  a %= kAdlerBase;
  b %= kAdlerBase;
  return static_cast<std::uint32_t>((b << 16) | a);
}

// The zlib stream's header, before the first band: deflate, 32 KiB window.
std::string ZlibStart(PngStream& png) {
  if (png.started) return "";
  png.started = true;
  return "\x78\x01";
}

}  // namespace

std::string PngStartBytes(int width, int height) {
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width));
  AppendBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  AppendChunk(out, "IHDR", header);
  return out;
}

std::string PngBandBytes(PngStream& png, const PngBand& band) {
  std::string out;
  AppendChunk(out, "IDAT", ZlibStart(png) + band.deflated);
  png.adler = CombineAdler(png.adler, band.adler, band.bytes);
  return out;
}

// An empty stored block marked last ends the deflate stream after any
// blocks that end on a whole byte.
std::string PngEndBytes(PngStream& png) {
  std::string data = ZlibStart(png) + std::string("\x01\x00\x00\xff\xff", 5);
  AppendBigEndian(data, png.adler);
  std::string out;
  AppendChunk(out, "IDAT", data);
  AppendChunk(out, "IEND", "");
  return out;
}
