// Screenshots: the screen's colour indices through the palette into a PNG
// (libpng's simplified API, which reports errors without longjmp) or a P6 PPM.

#include "platform/screenshot.h"

#include <errno.h>
#include <png.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/ascii_text.h"
#include "platform/graphics.h"

namespace {

enum class Format { Png, Ppm, Unknown };

constexpr std::size_t kPixelCount = std::size_t{kScreenWidth} * kScreenHeight;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

Format FormatOf(const std::string& path) {
  if (EndsWithNoCase(path, ".png")) return Format::Png;
  if (EndsWithNoCase(path, ".ppm")) return Format::Ppm;
  return Format::Unknown;
}

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

std::vector<std::uint8_t> ScreenRgb() {
  std::vector<std::uint8_t> rgb(kPixelCount * 3);
  const std::uint8_t* pixels = ScreenPixels();
  for (std::size_t i = 0; i < kPixelCount; ++i) {
    std::memcpy(&rgb[i * 3], kPalette[pixels[i] & 15], 3);
  }
  return rgb;
}

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    SetError(error, image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

bool WritePpm(const std::string& path, const std::vector<std::uint8_t>& rgb, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    SetError(error, std::strerror(errno));
    return false;
  }
  const bool written = std::fprintf(file, "P6\n%d %d\n255\n", kScreenWidth, kScreenHeight) > 0 &&
                       std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    SetError(error, std::strerror(written ? errno : writeErrno));
    std::remove(path.c_str());  // no half-written image left behind
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, std::vector<std::uint8_t>& rgb, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    SetError(error, image.message);
    png_image_free(&image);
    return false;
  }
  if (image.width != kScreenWidth || image.height != kScreenHeight) {
    png_image_free(&image);
    SetError(error, "not a 640 x 480 image");
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  rgb.assign(kPixelCount * 3, 0);
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    SetError(error, image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

// The header's numbers, skipping white space and # comments.
bool ReadPpmNumber(std::FILE* file, long& value) {
  int ch = std::fgetc(file);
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
    if (value > 1000000) return false;
    ch = std::fgetc(file);
  }
  return std::isspace(ch);  // exactly one white space character ends the header
}

bool ReadPpm(const std::string& path, std::vector<std::uint8_t>& rgb, std::string* error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    SetError(error, std::strerror(errno));
    return false;
  }
  long width = 0, height = 0, maxValue = 0;
  if (std::fgetc(file.get()) != 'P' || std::fgetc(file.get()) != '6' ||
      !ReadPpmNumber(file.get(), width) || !ReadPpmNumber(file.get(), height) ||
      !ReadPpmNumber(file.get(), maxValue)) {
    SetError(error, "not a binary PPM (P6) file");
    return false;
  }
  if (width != kScreenWidth || height != kScreenHeight || maxValue != 255) {
    SetError(error, "not a 640 x 480 image with 8-bit samples");
    return false;
  }
  rgb.assign(kPixelCount * 3, 0);
  if (std::fread(rgb.data(), 1, rgb.size(), file.get()) != rgb.size()) {
    SetError(error, "the image data is cut short");
    return false;
  }
  return true;
}

}  // namespace

bool WriteScreenshot(const std::string& path, std::string* error) {
  const Format format = FormatOf(path);
  if (format == Format::Unknown) {
    SetError(error, "the file name must end in .png or .ppm");
    return false;
  }
  const std::vector<std::uint8_t> rgb = ScreenRgb();
  return format == Format::Png ? WritePng(path, rgb, error) : WritePpm(path, rgb, error);
}

bool ReadScreenshotIndices(const std::string& path, std::vector<std::uint8_t>& indices,
                           std::string* error) {
  const Format format = FormatOf(path);
  std::vector<std::uint8_t> rgb;
  if (format == Format::Unknown) {
    SetError(error, "the file name must end in .png or .ppm");
    return false;
  }
  if (!(format == Format::Png ? ReadPng(path, rgb, error) : ReadPpm(path, rgb, error))) {
    return false;
  }
  indices.assign(kPixelCount, 0);
  for (std::size_t i = 0; i < kPixelCount; ++i) {
    const std::uint8_t* p = &rgb[i * 3];
    int found = -1;
    for (int c = 0; c < 16 && found < 0; ++c) {
      if (std::memcmp(p, kPalette[c], 3) == 0) found = c;
    }
    if (found < 0) {
      SetError(error, "pixel " + std::to_string(i % kScreenWidth) + "," +
                          std::to_string(i / kScreenWidth) + " is not a palette colour");
      return false;
    }
    indices[i] = static_cast<std::uint8_t>(found);
  }
  return true;
}
