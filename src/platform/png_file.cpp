// PNG pictures through libpng's simplified API, which reports errors without
// longjmp; the encoded bytes go through the atomic text writer.

#include "platform/png_file.h"

#include <png.h>

#include <cstddef>
#include <string_view>

#include "platform/text_file.h"

namespace {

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

bool WritePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb,
                 std::string& reason) {
  std::vector<std::uint8_t> bytes;
  // Encoding finishes in memory first, so a failure there leaves the file at path untouched.
  if (!EncodePngRgb(width, height, rgb, bytes, reason)) return false;
  const int error = WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (error != 0) reason = FileErrorReason(error);
  return error == 0;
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
