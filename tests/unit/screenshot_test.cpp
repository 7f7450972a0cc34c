/*
 * Writes the graphics screen to PNG and PPM files and reads them back, or picks at their bytes, to
 * check that the indices, the palette colours and the headers survive. The first fixture draws a
 * screen with all sixteen colours and names its files by full path; the second works in a
 * temporary current directory, because the numbered writer takes no path and picks the name
 * itself.
 */
#include "platform/screenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cup_test_support.h"
#include "platform/graphics.h"
#include "screenshot_reader.h"
#include "test_files.h"

namespace {

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every colour, in bars and lines, with unique spots at the corners.
    InitGraph();
    // Sixteen bars of 40 pixels fill the width of the upper half; the lines below take the colours
    // in reverse, so colour 0 has a bar at the left and the last line.
    for (int c = 0; c < 16; ++c) {
      SetFillStyle(SolidFill, c);
      Bar(c * 40, 0, c * 40 + 39, 239);
      SetColor(15 - c);
      Line(0, 240 + c * 10, 639, 479 - c * 10);
    }
    SetColor(9);
    OutTextXY(600, 470, "ok");
  }
  void TearDown() override { CloseGraph(); }
  std::string Path(const std::string& name) const { return dir_.File(name); }
  TempDir dir_;
};

TEST_F(ScreenshotTest, PngAndPpmReadBackAsTheScreen) {
  const std::vector<std::uint8_t> screen(ScreenPixels(),
                                         ScreenPixels() + kScreenWidth * kScreenHeight);
  // The extension picks the format whatever its case, so the upper and mixed case names must work
  // too.
  for (const char* name : {"shot.png", "shot.ppm", "SHOT.PNG", "Shot.Ppm"}) {
    SCOPED_TRACE(name);
    std::string error;
    ASSERT_TRUE(WriteScreenshot(Path(name), &error)) << error;
    std::vector<std::uint8_t> indices;
    ASSERT_TRUE(ReadScreenshotIndices(Path(name), indices, &error)) << error;
    EXPECT_EQ(indices, screen);
  }
}

TEST_F(ScreenshotTest, FilesAreRgbInThePalette) {
  std::string error;
  ASSERT_TRUE(WriteScreenshot(Path("a.ppm"), &error)) << error;
  const std::string ppm = ReadFileBytes(Path("a.ppm"));
  const std::string header = "P6\n640 480\n255\n";
  ASSERT_EQ(ppm.size(), header.size() + 640 * 480 * 3);
  EXPECT_EQ(ppm.substr(0, header.size()), header);
  // Pixel (40, 0) lies in the bar of colour 1.
  const std::size_t at = header.size() + 40 * 3;
  EXPECT_EQ(static_cast<unsigned char>(ppm[at]), kPalette[1][0]);
  EXPECT_EQ(static_cast<unsigned char>(ppm[at + 1]), kPalette[1][1]);
  EXPECT_EQ(static_cast<unsigned char>(ppm[at + 2]), kPalette[1][2]);
  // Bar 6 starts at x = 240, so 6 * 40 * 3 is its first byte in row 0 and + 1 is the green one.
  EXPECT_EQ(static_cast<unsigned char>(ppm[header.size() + 6 * 40 * 3 + 1]), 85);  // brown

  ASSERT_TRUE(WriteScreenshot(Path("a.png"), &error)) << error;
  const std::string png = ReadFileBytes(Path("a.png"));
  // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes together, so the
  // offsets read below all exist.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  // The length 8 is passed because the bytes contain zeros, at which a plain C string would end.
  // Big-endian 0x0280 is 640 and 0x01E0 is 480.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xE0", 8));  // 640 x 480
  EXPECT_EQ(png[24], 8);                                                     // bits per sample
  EXPECT_EQ(png[25], 2);                                                     // RGB
}

TEST_F(ScreenshotTest, FailuresAreReportedNotHidden) {
  std::string error;
  EXPECT_FALSE(WriteScreenshot(Path("shot.bmp"), &error));
  EXPECT_NE(error.find(".png"), std::string::npos);
  for (const char* name : {"missing/shot.png", "missing/shot.ppm"}) {
    error.clear();
    EXPECT_FALSE(WriteScreenshot(Path(name), &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  std::vector<std::uint8_t> indices;
  EXPECT_FALSE(ReadScreenshotIndices(Path("none.ppm"), indices, &error));
  EXPECT_FALSE(ReadScreenshotIndices(Path("none.png"), indices, &error));

  // A colour that is not in the palette.
  std::string ppm = "P6\n640 480\n255\n" + std::string(640 * 480 * 3, '\0');
  // The last pixel's three bytes end the file, so size - 2 is its green byte: the colour becomes
  // (0, 1, 0) and the error must name pixel 639,479.
  ppm[ppm.size() - 2] = 1;
  WriteFileBytes(Path("odd.ppm"), ppm);
  error.clear();
  EXPECT_FALSE(ReadScreenshotIndices(Path("odd.ppm"), indices, &error));
  EXPECT_NE(error.find("639,479"), std::string::npos) << error;

  // The header promises 921600 bytes of pixels and only three follow.
  WriteFileBytes(Path("short.ppm"), "P6\n640 480\n255\nabc");
  EXPECT_FALSE(ReadScreenshotIndices(Path("short.ppm"), indices, &error));
  // Twelve bytes are all that a 2 x 2 image needs, so this one is refused although its pixels are
  // complete.
  WriteFileBytes(Path("small.ppm"), "P6\n# made by hand\n2 2\n255\n" + std::string(12, '\0'));
  EXPECT_FALSE(ReadScreenshotIndices(Path("small.ppm"), indices, &error));
}

// Print Screen's files: the first free number, created exclusively.
class NumberedScreenshotTest : public cuptest::InTempDir {
 protected:
  // The base class goes first here and last in TearDown, so the bare file names used by the tests
  // stay within the temporary directory.
  void SetUp() override {
    InTempDir::SetUp();
    InitGraph();
    SetColor(14);
    Line(0, 0, 639, 479);
    OutTextXY(100, 200, "cuprex");
  }
  void TearDown() override {
    CloseGraph();
    InTempDir::TearDown();
  }
  static std::vector<std::uint8_t> Screen() {
    return std::vector<std::uint8_t>(ScreenPixels(), ScreenPixels() + kScreenWidth * kScreenHeight);
  }
};

TEST_F(NumberedScreenshotTest, TakesTheFirstFreeNumberAndReplacesNothing) {
  WriteFileBytes("cuprex-001.png", "not mine");
  WriteFileBytes("cuprex-003.png", "nor this");
  std::string name;
  ASSERT_EQ(WriteNumberedScreenshot(name), 0);
  EXPECT_EQ(name, "cuprex-002.png");
  // The first call has taken 002 and 003 was there before, so the search must step over both to
  // reach 004.
  ASSERT_EQ(WriteNumberedScreenshot(name), 0);
  EXPECT_EQ(name, "cuprex-004.png");
  for (const char* written : {"cuprex-002.png", "cuprex-004.png"}) {
    std::vector<std::uint8_t> indices;
    std::string error;
    ASSERT_TRUE(ReadScreenshotIndices(written, indices, &error)) << written << ": " << error;
    EXPECT_EQ(indices, Screen()) << written;
  }
  EXPECT_EQ(ReadFileBytes("cuprex-001.png"), "not mine");
  EXPECT_EQ(ReadFileBytes("cuprex-003.png"), "nor this");
}

TEST_F(NumberedScreenshotTest, AFailureLeavesNoFileAndSaysWhy) {
  struct Case {
    cuptest::Op op;
    int error;
  };
  // One case for each stage of writing a file; the error number injected must come back as the
  // return value.
  for (const Case& c : {Case{cuptest::Op::Open, EACCES}, Case{cuptest::Op::Write, ENOSPC},
                        Case{cuptest::Op::Fsync, EIO}, Case{cuptest::Op::Close, EDQUOT}}) {
    cuptest::InjectFailure(c.op, 1, c.error);
    std::string name;
    EXPECT_EQ(WriteNumberedScreenshot(name), c.error);
    // The name is given even on failure, and it is 001 in every round because the round before
    // left no file to occupy that number.
    EXPECT_EQ(name, "cuprex-001.png");
    // Ends the injected failure before the directory is listed and the next case sets its own.
    ResetFileOps();
    EXPECT_EQ(cuptest::DirectoryNames(), std::vector<std::string>{}) << c.error;
  }
}

}  // namespace
