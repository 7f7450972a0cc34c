// Drawing an outline on the main screen through the real main-loop pass: the
// dashed band from the newest vertex to the mouse, the outline as it grows,
// and the keys that wait meanwhile.
#include <gtest/gtest.h>

#include "edit/state.h"
#include "model/history.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"
#include "program_fixture.h"
#include "shell/main_loop.h"
#include "shell/waiting_keys.h"

namespace {

int bells = 0;
void CountBell() { ++bells; }

class OutlineDrawingTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    StartUp();
    bells = 0;
    SetBellHook(CountBell);
  }
  void MoveTo(int x, int y) {
    MouseQueueMove(x, y);
    MainLoopPass();
  }
  void Press(std::uint8_t key) {
    KeyboardPush(key);
    MainLoopPass();
  }
  // Columns of a row (inclusive) in the colour.
  static int CountOnRow(int row, int from, int to, int colour) {
    int n = 0;
    for (int x = from; x <= to; ++x) n += GetPixel(x, row) == colour ? 1 : 0;
    return n;
  }
  static int CountOnColumn(int column, int from, int to, int colour) {
    int n = 0;
    for (int y = from; y <= to; ++y) n += GetPixel(column, y) == colour ? 1 : 0;
    return n;
  }
};

TEST_F(OutlineDrawingTest, ADashedBandFollowsTheMouseFromTheNewestVertex) {
  MoveTo(330, 170);
  Press('o');
  ASSERT_EQ(EditState, EditMode::Outlining);
  MoveTo(400, 170);
  EXPECT_EQ(GetPixel(330, 170), 15) << "white from the vertex";
  const int white = CountOnRow(170, 330, 400, 15);
  EXPECT_GT(white, 30);
  EXPECT_LT(white, 71) << "dashed";
  EXPECT_EQ(CountOnRow(170, 10, 329, 15) + CountOnRow(170, 401, 630, 15), 0);

  // A vertex where the mouse stands; the band then starts there, the old one
  // is gone, and the outline so far is drawn dashed in its group's colour.
  Press(kKeySpace);
  MoveTo(400, 250);
  EXPECT_EQ(CountOnRow(170, 331, 399, 15), 0) << "the old band is erased";
  EXPECT_GT(CountOnRow(170, 331, 399, 11), 30) << "the edge between the two vertices";
  EXPECT_GT(CountOnColumn(400, 171, 250, 15), 30) << "the band from the newest vertex";

  Press(kKeyEnter);
  EXPECT_EQ(EditState, EditMode::Idle);
  EXPECT_EQ(drawnOutline, nullptr);
  MoveTo(400, 260);
  EXPECT_EQ(CountOnColumn(400, 171, 250, 15), 0) << "no band once the outline ended";
  EXPECT_TRUE(CanUndo(currentBoard));
  EXPECT_TRUE(BoardModified(currentBoard));
}

TEST_F(OutlineDrawingTest, OOnlyStartsFromIdleWithACurrentGroup) {
  Press(kKeySpace);  // a connection begins
  Press('O');
  EXPECT_EQ(EditState, EditMode::Connecting);
  EXPECT_EQ(bells, 1);
  Press(kKeySpace);
  MainLoopPass();
  currentGroup = nullptr;
  Press('o');
  EXPECT_EQ(EditState, EditMode::Idle);
  EXPECT_EQ(bells, 2);
}

// Keys beyond what may wait are dropped with the bell; those kept run one a
// pass after the outline, before any key typed after them.
TEST_F(OutlineDrawingTest, WaitingKeysRunInOrderAfterTheOutline) {
  MoveTo(330, 170);
  Press('o');
  for (int i = 0; i < kMaxWaitingKeys + 3; ++i) Press('e');
  EXPECT_EQ(bells, 3);
  Press(kKeyEnter);
  KeyboardPush('o');  // read only once every waiting key has run
  for (int i = 0; i < kMaxWaitingKeys; ++i) {
    MainLoopPass();
    ASSERT_EQ(EditState, EditMode::Idle) << "pass " << i;
  }
  MainLoopPass();
  EXPECT_EQ(EditState, EditMode::Outlining);
}

}  // namespace
