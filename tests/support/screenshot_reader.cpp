/*
 * Turns a screenshot file back into one palette index per pixel. ReadScreenshotIndices picks the
 * PNG or the PPM reader by the ending of the file name; both deliver packed RGB, three bytes a
 * pixel, for a screen of exactly 640 x 480. Each triple is then looked up in kPalette, and the
 * first one that is not there fails the whole read. Reasons go out through Fail, which lets a
 * caller pass a null error.
 */
#include "screenshot_reader.h"

#include <errno.h>
#include <png.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/ascii_text.h"
#include "platform/graphics.h"

namespace {

constexpr std::size_t kPixelCount = std::size_t{kScreenWidth} * kScreenHeight;

// unique_ptr does not call its deleter on a null pointer, so a failed fopen does not reach fclose.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

bool ReadPng(const std::string& path, std::vector<std::uint8_t>& rgb, std::string* error) {
  // libpng wants this structure zeroed and its version set before the first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    const std::string why = image.message;
    png_image_free(&image);
    return Fail(error, why);
  }
  if (image.width != kScreenWidth || image.height != kScreenHeight) {
    png_image_free(&image);
    return Fail(error, "not a 640 x 480 image");
  }
  image.format = PNG_FORMAT_RGB;
  rgb.assign(kPixelCount * 3, 0);
  // A row stride of 0 means rows packed without padding, which the i * 3 lookup later relies on.
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    const std::string why = image.message;
    png_image_free(&image);
    return Fail(error, why);
  }
  return true;
}

// The header's numbers, skipping white space and # comments.
bool ReadPpmNumber(std::FILE* file, long& value) {
  int ch = std::fgetc(file);
  // At the end of the file ch is EOF, which is neither # nor white space, so an unfinished comment
  // ends the loop too.
  while (ch == '#' || std::isspace(ch)) {
    if (ch == '#') {
      while (ch != '\n' && ch != EOF) ch = std::fgetc(file);
    }
    ch = std::fgetc(file);
  }
  if (!std::isdigit(ch)) return false;
  value = 0;
  while (std::isdigit(ch)) {
    value = value * 10 + (ch - '0');
    // Stops long before value could overflow, however many digits follow.
    if (value > 1000000) return false;
    ch = std::fgetc(file);
  }
  // That character is consumed, so after the third number the file stands at the first sample
  // byte.
  return std::isspace(ch);  // exactly one white space character ends the header
}

bool ReadPpm(const std::string& path, std::vector<std::uint8_t>& rgb, std::string* error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return Fail(error, std::strerror(errno));
  long width = 0, height = 0, maxValue = 0;
  if (std::fgetc(file.get()) != 'P' || std::fgetc(file.get()) != '6' ||
      !ReadPpmNumber(file.get(), width) || !ReadPpmNumber(file.get(), height) ||
      !ReadPpmNumber(file.get(), maxValue)) {
    return Fail(error, "not a binary PPM (P6) file");
  }
  if (width != kScreenWidth || height != kScreenHeight || maxValue != 255) {
    return Fail(error, "not a 640 x 480 image with 8-bit samples");
  }
  rgb.assign(kPixelCount * 3, 0);
  if (std::fread(rgb.data(), 1, rgb.size(), file.get()) != rgb.size()) {
    return Fail(error, "the image data is cut short");
  }
  return true;
}

// The palette index of an RGB triple, or -1.
int PaletteIndex(const std::uint8_t* rgb) {
  for (int c = 0; c < 16; ++c) {
    if (std::memcmp(rgb, kPalette[c], 3) == 0) return c;
  }
  return -1;
}

}  // namespace

bool ReadScreenshotIndices(const std::string& path, std::vector<std::uint8_t>& indices,
                           std::string* error) {
  std::vector<std::uint8_t> rgb;
  if (EndsWithNoCase(path, ".png")) {
    if (!ReadPng(path, rgb, error)) return false;
  } else if (EndsWithNoCase(path, ".ppm")) {
    if (!ReadPpm(path, rgb, error)) return false;
  } else {
    return Fail(error, "the file name must end in .png or .ppm");
  }
  indices.assign(kPixelCount, 0);
  for (std::size_t i = 0; i < kPixelCount; ++i) {
    const int index = PaletteIndex(&rgb[i * 3]);
    if (index < 0) {
      // For i = 1290 the message says pixel 10,2: 1290 is 2 rows of 640 and 10 more.
      return Fail(error, "pixel " + std::to_string(i % kScreenWidth) + "," +
                             std::to_string(i / kScreenWidth) + " is not a palette colour");
    }
    indices[i] = static_cast<std::uint8_t>(index);
  }
  return true;
}
