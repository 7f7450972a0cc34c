// PNG pictures through libpng's simplified API, which reports errors without
// longjmp; the bands of a picture too large for it through zlib.

#include "platform/png_file.h"

#include <png.h>
#include <zlib.h>

#include <cstddef>
#include <cstring>

#include "platform/png_stream.h"

namespace {

// zlib's default level: the files are as small as libpng's whole-picture
// ones were, and with the bands compressed at once on several threads the
// time it costs over the fastest level is small.
constexpr int kZlibLevel = 6;

// A row as its predecessor: all zeros under "up" (2); otherwise each byte
// less the same channel of the pixel to its left, "sub" (1).
void FilterRow(const std::uint8_t* row, const std::uint8_t* previous, std::size_t bytes,
               std::uint8_t* out) {
  if (previous != nullptr && std::memcmp(row, previous, bytes) == 0) {
    out[0] = 2;
    std::memset(out + 1, 0, bytes);
    return;
  }
  out[0] = 1;
  for (std::size_t i = 0; i < bytes && i < 3; ++i) out[1 + i] = row[i];
  for (std::size_t i = 3; i < bytes; ++i) {
    out[1 + i] = static_cast<std::uint8_t>(row[i] - row[i - 3]);
  }
}

// Raw deflate of the filtered rows up to a sync point, so that the bands'
// blocks follow one another in one stream. False when zlib fails (memory).
bool Deflate(PngBand& band) {
  z_stream zlib{};
  band.deflated.clear();
  if (deflateInit2(&zlib, kZlibLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return false;
  }
  band.deflated.resize(deflateBound(&zlib, band.bytes) + 16);  // and the sync point's 5
  zlib.next_in = band.filtered.data();
  zlib.avail_in = static_cast<uInt>(band.bytes);
  zlib.next_out = reinterpret_cast<Bytef*>(band.deflated.data());
  zlib.avail_out = static_cast<uInt>(band.deflated.size());
  const bool done = deflate(&zlib, Z_SYNC_FLUSH) == Z_OK && zlib.avail_in == 0;
  band.deflated.resize(band.deflated.size() - zlib.avail_out);
  deflateEnd(&zlib);
  return done;
}

std::string LibraryReason(const png_image& image) {
  return std::string("chyba knihovny libpng: ") + image.message;
}

// The whole file in memory, sized by libpng's own upper bound so that it is
// compressed once.
bool EncodePng(png_image& image, const std::uint8_t* rgb, std::vector<std::uint8_t>& bytes,
               std::string& reason) {
  // The size is the buffer's capacity going into the write call and the encoded length coming out,
  // hence the second resize.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  bytes.resize(size);
  // Row stride 0 means rows without padding, so rgb must hold width * height * 3 bytes, 921600 for
  // a 640 x 480 picture.
  if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb, 0, nullptr) == 0) {
    reason = LibraryReason(image);
    png_image_free(&image);
    return false;
  }
  bytes.resize(size);
  return true;
}

}  // namespace

bool EncodePngRgb(int width, int height, const std::uint8_t* rgb, std::vector<std::uint8_t>& bytes,
                  std::string& reason) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  return EncodePng(image, rgb, bytes, reason);
}

bool CompressPngBand(const std::uint8_t* rgb, int width, int rows, PngBand& band) {
  const std::size_t bytes = static_cast<std::size_t>(width) * 3;
  band.bytes = (bytes + 1) * static_cast<std::size_t>(rows);
  band.filtered.resize(band.bytes);
  for (int row = 0; row < rows; ++row) {
    const std::uint8_t* pixels = rgb + bytes * row;
    FilterRow(pixels, row > 0 ? pixels - bytes : nullptr, bytes, &band.filtered[(bytes + 1) * row]);
  }
  band.adler = static_cast<std::uint32_t>(adler32_z(1, band.filtered.data(), band.bytes));
  return Deflate(band);
}

bool ReadPngRgb(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb,
                std::string& reason) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Reads only the header, which gives the dimensions needed to size the buffer.
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    reason = LibraryReason(image);
    png_image_free(&image);
    return false;
  }
  // Must come after the header is read, which sets the format to the file's own, and before
  // PNG_IMAGE_SIZE, which depends on it.
  image.format = PNG_FORMAT_RGB;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  // From here on the caller's width, height and rgb are overwritten, even if decoding then fails.
  rgb.assign(PNG_IMAGE_SIZE(image), 0);
  // The output has no alpha channel, so transparent pixels are blended onto this background.
  const png_color black{0, 0, 0};
  if (png_image_finish_read(&image, &black, rgb.data(), 0, nullptr) == 0) {
    reason = LibraryReason(image);
    png_image_free(&image);
    return false;
  }
  return true;
}
