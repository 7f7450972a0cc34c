/*
 * Checks the mouse state a pass reads against scripted input. Events go into a queue through the
 * MouseQueue calls and show up in the getters once BeginPass has taken them, at most one button
 * change or wheel notch a pass. SetMousePos, ShowMouse and HideMouse act at once instead, and what
 * they tell the platform is caught by a recording backend that writes to two vectors of this file.
 * The fixture empties both before each test, because they outlive it.
 */
#include "platform/mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/pacing.h"
#include "program_fixture.h"

namespace {

std::vector<bool> visibilityChanges;
std::vector<std::pair<int, int>> warps;

void RecordVisibility(bool visible) { visibilityChanges.push_back(visible); }
void RecordWarp(int x, int y) { warps.emplace_back(x, y); }

// The backend is a table of plain functions, which can hold no state of their own, so the two
// recorders write to the vectors above. The other five entries stay null.
const Backend kRecordingBackend = {nullptr, nullptr, RecordWarp, RecordVisibility,
                                   nullptr, nullptr, nullptr};

class MouseTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    visibilityChanges.clear();
    warps.clear();
    InstallBackend(&kRecordingBackend);
  }
};

TEST_F(MouseTest, StartsHiddenAtTheOriginWithButtonsUp) {
  EXPECT_FALSE(MouseVisible());
  EXPECT_EQ(MouseX(), 0);
  EXPECT_EQ(MouseY(), 0);
  EXPECT_FALSE(LeftButton());
  EXPECT_FALSE(RightButton());
}

// Visible only while shows outnumber hides, as a mouse driver counts them.
TEST_F(MouseTest, ShowAndHideKeepACounter) {
  struct Case {
    std::string calls;  // S = ShowMouse, H = HideMouse
    bool visible;
    std::vector<bool> notified;
  };
  // The counter may go below zero: HS runs -1, 0 and stays hidden, HSS ends at 1. The backend
  // hears only of real changes, so SSHH (1, 2, 1, 0) gives one true at the first S and one false
  // at the last H.
  const std::vector<Case> cases = {
      {"S", true, {true}},   {"SH", false, {true, false}},   {"SS", true, {true}},
      {"SSH", true, {true}}, {"SSHH", false, {true, false}}, {"HS", false, {}},
      {"HSS", true, {true}}, {"SHHS", false, {true, false}},
  };
  for (const Case& c : cases) {
    MouseReset();
    // Cleared after the reset, so that a notice caused by the reset is not counted for the case.
    visibilityChanges.clear();
    for (char call : c.calls) call == 'S' ? ShowMouse() : HideMouse();
    EXPECT_EQ(MouseVisible(), c.visible) << c.calls;
    EXPECT_EQ(visibilityChanges, c.notified) << c.calls;
  }
}

TEST_F(MouseTest, PressAndReleaseBetweenTwoPassesAreSeenByTwoPasses) {
  MouseQueueButton(MouseButton::Left, true);
  MouseQueueButton(MouseButton::Left, false);
  // This pass stops after the press and leaves the release queued. Taking both at once would lose
  // the click.
  BeginPass();
  EXPECT_TRUE(LeftButton());
  BeginPass();
  EXPECT_FALSE(LeftButton());
  EXPECT_TRUE(MouseQueueEmpty());
}

TEST_F(MouseTest, MovesBeforeAButtonChangeComeWithItAndLaterOnesWait) {
  MouseQueueMove(10, 20);
  MouseQueueMove(30, 40);
  MouseQueueButton(MouseButton::Right, true);
  MouseQueueMove(50, 60);
  MouseQueueButton(MouseButton::Right, false);
  MouseQueueMove(70, 80);

  // The first pass takes two moves and the press, so (10, 20) is passed over; the second takes one
  // move and the release; the third takes the last move.
  BeginPass();
  EXPECT_EQ(std::make_pair(MouseX(), MouseY()), std::make_pair(30, 40));
  EXPECT_TRUE(RightButton());
  BeginPass();
  EXPECT_EQ(std::make_pair(MouseX(), MouseY()), std::make_pair(50, 60));
  EXPECT_FALSE(RightButton());
  BeginPass();
  EXPECT_EQ(std::make_pair(MouseX(), MouseY()), std::make_pair(70, 80));
  EXPECT_TRUE(MouseQueueEmpty());
  BeginPass();  // nothing queued: nothing changes
  EXPECT_EQ(std::make_pair(MouseX(), MouseY()), std::make_pair(70, 80));
}

TEST_F(MouseTest, EachButtonChangeTakesItsOwnPass) {
  MouseQueueButton(MouseButton::Left, true);
  MouseQueueButton(MouseButton::Right, true);
  BeginPass();
  EXPECT_TRUE(LeftButton());
  EXPECT_FALSE(RightButton());
  BeginPass();
  EXPECT_TRUE(LeftButton());
  EXPECT_TRUE(RightButton());
}

TEST_F(MouseTest, ARepeatedPressChangesNothingAndDoesNotStopThePass) {
  MouseQueueButton(MouseButton::Left, true);
  BeginPass();
  MouseQueueButton(MouseButton::Left, true);
  MouseQueueMove(5, 6);
  MouseQueueButton(MouseButton::Left, false);
  // The repeated press is no change, so the pass goes on through the move to the release. Had it
  // stopped there, x would still be 0 and the button down.
  BeginPass();
  EXPECT_EQ(MouseX(), 5);
  EXPECT_FALSE(LeftButton());
}

// The wheel and the middle button travel through the same queue: every notch
// and every change of the middle button is seen by a pass of its own.
TEST_F(MouseTest, WheelNotchesAndTheMiddleButtonEachTakeAPass) {
  MouseQueueMove(10, 20);
  MouseQueueWheel(1);
  MouseQueueWheel(1);
  MouseQueueMove(30, 40);
  MouseQueueWheel(-3);  // one notch down, however far the backend counted
  MouseQueueButton(MouseButton::Middle, true);
  MouseQueueMove(50, 60);
  MouseQueueButton(MouseButton::Middle, false);
  MouseQueueWheel(0);  // no notch at all

  struct Seen {
    int x, y, notch;
    bool middle;
    bool operator==(const Seen&) const = default;
  };
  // Pass 2 takes the move to (30, 40) and the -3, which counts as -1. Passes 3 and 4 show the
  // middle button going down and up with the notch back at 0, since a notch lasts one pass. The
  // last row repeats the one before because a wheel step of 0 changes nothing.
  const std::vector<Seen> expected = {
      {10, 20, 1, false}, {10, 20, 1, false}, {30, 40, -1, false},
      {30, 40, 0, true},  {50, 60, 0, false}, {50, 60, 0, false},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    BeginPass();
    const Seen seen = {MouseX(), MouseY(), WheelNotch(), MiddleButton()};
    // The values are printed by hand because Seen has no stream operator of its own.
    EXPECT_EQ(seen, expected[i]) << "pass " << i << ": " << seen.x << "," << seen.y << " notch "
                                 << seen.notch << " middle " << seen.middle;
  }
  EXPECT_TRUE(MouseQueueEmpty());
  EXPECT_FALSE(LeftButton());
  EXPECT_FALSE(RightButton());
}

// Queued moves and SetMousePos obey the same limits, 0 to 639 across and 0 to 479 down, each axis
// on its own.
TEST_F(MouseTest, PositionsAreClampedToTheScreen) {
  MouseQueueMove(-5, 900);
  BeginPass();
  EXPECT_EQ(MouseX(), 0);
  EXPECT_EQ(MouseY(), 479);
  SetMousePos(1000, -1);
  EXPECT_EQ(MouseX(), 639);
  EXPECT_EQ(MouseY(), 0);
}

TEST_F(MouseTest, SetMousePosMovesTheMouseAndTellsTheBackend) {
  SetMousePos(320, 180);
  EXPECT_EQ(MouseX(), 320);
  EXPECT_EQ(MouseY(), 180);
  // The extra parentheses keep the commas of the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ(warps, (std::vector<std::pair<int, int>>{{320, 180}}));
  BeginPass();  // stays there until the next queued move
  EXPECT_EQ(MouseX(), 320);
  MouseQueueMove(1, 2);
  BeginPass();
  EXPECT_EQ(MouseX(), 1);
}

TEST_F(MouseTest, ResetForgetsQueueButtonsAndCounter) {
  ShowMouse();
  MouseQueueMove(100, 100);
  MouseQueueButton(MouseButton::Left, true);
  BeginPass();
  MouseQueueButton(MouseButton::Middle, true);
  MouseQueueWheel(1);
  BeginPass();
  MouseQueueButton(MouseButton::Left, false);
  // By now the first pass has taken the move and the left press, the second the middle press. The
  // wheel step and the left release are still queued, so the reset meets held buttons, a waiting
  // queue and a counter of 1.
  MouseReset();
  EXPECT_TRUE(MouseQueueEmpty());
  EXPECT_FALSE(LeftButton());
  EXPECT_FALSE(MiddleButton());
  EXPECT_EQ(WheelNotch(), 0);
  EXPECT_FALSE(MouseVisible());
  EXPECT_EQ(MouseX(), 0);
}

}  // namespace
