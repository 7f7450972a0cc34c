// PNG pictures in the page, which has no libpng nor zlib: written without
// compression (stored blocks of a zlib stream), which every reader takes,
// framed by png_stream as on the desktop. Reading them back is for the
// desktop's tests only.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "platform/png_stream.h"
#include "platform/web/png_bytes.h"

namespace {

constexpr std::size_t kStoredBlock = 65535;  // the most a stored block holds

std::uint32_t Adler32(const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t a = 1, b = 0;
  for (std::size_t i = 0; i < size; ++i) {
    a = (a + bytes[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

}  // namespace

// The rows, each after its filter byte 0 (none), in stored blocks none of
// which is the last.
bool CompressPngBand(const std::uint8_t* rgb, int width, int rows, PngBand& band) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  band.filtered.clear();
  for (int y = 0; y < rows; ++y) {
    band.filtered.push_back(0);
    band.filtered.insert(band.filtered.end(), rgb + rowBytes * y, rgb + rowBytes * (y + 1));
  }
  band.bytes = band.filtered.size();
  band.adler = Adler32(band.filtered.data(), band.filtered.size());
  band.deflated.clear();
  const std::size_t total = band.filtered.size();
  for (std::size_t at = 0; at < total; at += kStoredBlock) {
    const std::size_t length = std::min(kStoredBlock, total - at);
    band.deflated += '\0';
    band.deflated += static_cast<char>(length & 0xFF);
    band.deflated += static_cast<char>(length >> 8);
    band.deflated += static_cast<char>(~length & 0xFF);
    band.deflated += static_cast<char>((~length >> 8) & 0xFF);
    band.deflated.append(reinterpret_cast<const char*>(band.filtered.data()) + at, length);
  }
  return true;
}

std::string PngBytes(int width, int height, const std::uint8_t* rgb) {
  PngBand band;
  CompressPngBand(rgb, width, height, band);
  PngStream png;
  return PngStartBytes(width, height) + PngBandBytes(png, band) + PngEndBytes(png);
}

bool EncodePngRgb(int width, int height, const std::uint8_t* rgb, std::vector<std::uint8_t>& bytes,
                  std::string&) {
  const std::string png = PngBytes(width, height, rgb);
  bytes.assign(png.begin(), png.end());
  return true;
}

bool ReadPngRgb(const std::string&, int&, int&, std::vector<std::uint8_t>&, std::string& reason) {
  reason = "v prohlizeci nelze cist obrazky PNG";
  return false;
}
