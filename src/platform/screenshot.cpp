// Screenshots: the screen's colour indices through the palette into a PNG
// (libpng's simplified API, which reports errors without longjmp) or a P6 PPM.

#include "platform/screenshot.h"

#include <errno.h>
#include <fcntl.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/ascii_text.h"
#include "platform/file_ops.h"
#include "platform/graphics.h"
#include "platform/png_file.h"
#include "platform/text_file.h"

namespace {

enum class Format { Png, Ppm, Unknown };

constexpr std::size_t kPixelCount = std::size_t{kScreenWidth} * kScreenHeight;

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
    // The mask keeps the index within the 16 colours. Pixels lie packed row by row, so pixel 640,
    // the first of the second row, starts at byte 1920.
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
  // The zeros ask for no conversion to 8 bits and for tightly packed rows, which is how ScreenRgb
  // lays them out; a result of 0 means failure.
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    SetError(error, image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

// Writes the bytes into a file that is created here; a failure removes it.
int WriteNewFile(const std::string& name, int fd, const std::vector<std::uint8_t>& bytes) {
  int error = 0;
  WriteAll(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size(), error);
  // Flushing before the close brings out write errors that the system would otherwise report late
  // or not at all.
  if (error == 0 && ActiveFileOps().fsync(fd) != 0) error = errno;
  // The descriptor is closed even after a failure, but the first error is the one reported.
  if (ActiveFileOps().close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ActiveFileOps().unlink(name.c_str());
  return error;
}

std::string NumberedName(int number) {
  char name[32];
  // Three digits are a minimum: 1 gives cuprex-001.png and 1000 gives cuprex-1000.png.
  std::snprintf(name, sizeof name, "cuprex-%03d.png", number);
  return name;
}

bool WritePpm(const std::string& path, const std::vector<std::uint8_t>& rgb, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    SetError(error, std::strerror(errno));
    return false;
  }
  const bool written = std::fprintf(file, "P6\n%d %d\n255\n", kScreenWidth, kScreenHeight) > 0 &&
                       std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
  // Saved because fclose may change errno. Buffered bytes may reach the disk only in fclose, so
  // its result counts as part of the writing.
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    SetError(error, std::strerror(written ? errno : writeErrno));
    std::remove(path.c_str());  // no half-written image left behind
    return false;
  }
  return true;
}

}  // namespace

bool WriteScreenshot(const std::string& path, std::string* error) {
  // The format is settled before anything is opened, so a wrong extension creates no file.
  const Format format = FormatOf(path);
  if (format == Format::Unknown) {
    SetError(error, "the file name must end in .png or .ppm");
    return false;
  }
  const std::vector<std::uint8_t> rgb = ScreenRgb();
  return format == Format::Png ? WritePng(path, rgb, error) : WritePpm(path, rgb, error);
}

int WriteNumberedScreenshot(std::string& name) {
  constexpr int kLastNumber = 999999;
  std::vector<std::uint8_t> png;
  // Set before encoding so that the caller has a name to report even if no file is tried.
  name = NumberedName(1);
  std::string reason;
  // The picture is encoded once, ahead of the search, so a failure here leaves no empty file. Any
  // encoding failure is returned as ENOMEM.
  if (!EncodePngRgb(kScreenWidth, kScreenHeight, ScreenRgb().data(), png, reason)) return ENOMEM;
  for (int number = 1; number <= kLastNumber; ++number) {
    name = NumberedName(number);
    // O_EXCL makes the test for a free name and the creation one step. EEXIST moves on to the next
    // number; any other error ends the search.
    const int fd =
        ActiveFileOps().open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return WriteNewFile(name, fd, png);
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}
