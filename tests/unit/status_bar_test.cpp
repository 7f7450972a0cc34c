// The status area: bands, texts and the mouse-position field.
#include "render/status_bar.h"

#include <gtest/gtest.h>

#include "model/create.h"
#include "model/state.h"
#include "platform/font8x8.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/mouse.h"
#include "platform/state.h"
#include "program_fixture.h"
#include "view/commands.h"
#include "view/state.h"

namespace {

// Whether the text stands at (x, y) in the colour, glyph by glyph.
bool TextAt(int x, int y, std::string_view text, int colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto* glyph = kFont8x8[static_cast<unsigned char>(text[i]) - kFontFirst];
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        const bool set = (glyph[row] >> (7 - col)) & 1;
        const int px = x + static_cast<int>(i) * 8 + col;
        if (set && GetPixel(px, y + row) != colour) return false;
      }
    }
  }
  return true;
}

class StatusBarTest : public ScreenTest {
 protected:
  void MoveMouse(int x, int y) {
    MouseQueueMove(x, y);
    MouseApplyQueued();
  }
};

TEST(MousePositionText, ThreeDecimalsHalvesAway) {
  EXPECT_EQ(FormatMousePosition(0, 0), "0.000,0.000");
  EXPECT_EQ(FormatMousePosition(10, -10), "10.000,-10.000");
  EXPECT_EQ(FormatMousePosition(0.0625, -0.0625), "0.063,-0.063");  // exact halves
  // 1.0005 is stored as 1.000499999..., so it rounds down; 1.9995 is just above.
  EXPECT_EQ(FormatMousePosition(1.0005, 1.9995), "1.000,2.000");
  // A negative position keeps its sign also when all three places are 0.
  EXPECT_EQ(FormatMousePosition(-0.00038, -0.0004999), "-0.000,-0.000");
}

TEST_F(StatusBarTest, FrameBandsAndTexts) {
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  MoveMouse(330, 170);
  SetColor(7);
  DrawStatusBar();
  EXPECT_EQ(GetPixel(9, 355), 7);
  EXPECT_EQ(GetPixel(631, 470), 7);
  EXPECT_EQ(GetPixel(300, 370), 7);
  EXPECT_EQ(GetPixel(300, 448), 7);
  EXPECT_EQ(GetPixel(630, 369), 6);  // message band cleared in brown
  EXPECT_EQ(GetPixel(320, 353), 0);  // the gap above the frame stays black
  EXPECT_TRUE(TextAt(10, 360, kIdleMessage, 7));
  EXPECT_TRUE(TextAt(10, 381, " Aktualni soubor: NOVY.CUP ", 7));
  EXPECT_TRUE(TextAt(10, 391, " Aktualni cuprex: NONAME ", 7));
  EXPECT_TRUE(TextAt(10, 401, " Aktualni skupina: Nova skupina ", 7));
  EXPECT_TRUE(TextAt(300, 451, " Zvetseni: 100 %", 7));
  EXPECT_TRUE(TextAt(300, 461, " Souradnice mysi: 10.000,-10.000", 7));
}

// The whole file name, on as many rows as it needs; the other lines follow.
TEST_F(StatusBarTest, ALongFileNameTakesTheRowsItNeeds) {
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  const std::string name = std::string(70, 'f') + ".cup";  // 92 characters with the label
  currentBoard->fileName.Set(name);
  SetColor(7);
  DrawStatusBar();
  const std::string text = " Aktualni soubor: " + name + " ";
  EXPECT_TRUE(TextAt(10, 381, text.substr(0, 77), 7));
  EXPECT_TRUE(TextAt(10, 391, text.substr(77), 7));
  EXPECT_TRUE(TextAt(10, 401, " Aktualni cuprex: NONAME ", 7));
  EXPECT_TRUE(TextAt(10, 411, " Aktualni skupina: Nova skupina ", 7));
  EXPECT_EQ(GetPixel(631, 385), 7) << "the frame stays whole";
}

TEST_F(StatusBarTest, IdleMessageFitsTheLine) {
  const std::string_view idle = kIdleMessage;
  EXPECT_LE(idle.size(), 77u);
  EXPECT_TRUE(idle.ends_with(", nabidku vyvolate klavesou Esc"));
}

TEST_F(StatusBarTest, NullBoardShowsEmptyNames) {
  currentBoard = nullptr;
  currentGroup = nullptr;
  SetColor(7);
  DrawStatusBar();
  EXPECT_TRUE(TextAt(10, 381, " Aktualni soubor:  ", 7));
  EXPECT_TRUE(TextAt(10, 401, " Aktualni skupina:  ", 7));
}

TEST_F(StatusBarTest, ZoomAndMouseFieldsOnlyClearTheirNumbers) {
  MoveMouse(320, 180);
  SetColor(7);
  DrawStatusBar();
  MoveMouse(100, 300);
  zoom = 990;
  DrawZoomAndMouse();
  EXPECT_TRUE(TextAt(300, 451, " Zvetseni: 990 %", 7));
  char expected[64];
  std::snprintf(expected, sizeof expected, " Souradnice mysi: %.3f,%.3f", -220 / 9.9, 120 / 9.9);
  EXPECT_TRUE(TextAt(300, 461, expected, 7));
  EXPECT_EQ(GetPixel(440, 468), 6);
}

TEST_F(StatusBarTest, UsedHeapCountsWhatWasMadeSinceStart) {
  heapAtStart = HeapFree();
  NewBoard(currentBoard);
  SetColor(7);
  DrawStatusBar();
  EXPECT_TRUE(TextAt(10, 451, " V halde je obsazeno: 112 B", 7));
}

}  // namespace
