#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/mouse.h"
#include "platform/pacing.h"
#include "program_fixture.h"

namespace {

// Records how the keyboard asked the backend for input.
std::vector<bool> pollsInDialog;
int beginPasses = 0;
int keysToDeliver = 0;

void RecordBeginPass() { ++beginPasses; }

void RecordPoll(bool inDialog) {
  pollsInDialog.push_back(inDialog);
  if (keysToDeliver > 0) {
    --keysToDeliver;
    KeyboardPush('k');
  }
}

const Backend kRecordingBackend = {RecordBeginPass, RecordPoll, nullptr, nullptr,
                                   nullptr,         nullptr,    nullptr};

class KeyboardTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    pollsInDialog.clear();
    beginPasses = 0;
    keysToDeliver = 0;
  }
};

TEST_F(KeyboardTest, DeliversBytesInOrderWithExtendedKeys) {
  const std::vector<std::uint8_t> keys = {'a', 0, 0x48, 27, 0, 0x2D, 13, '-'};
  for (std::uint8_t byte : keys) KeyboardPush(byte);
  std::vector<std::uint8_t> read;
  while (KeyPressed()) read.push_back(ReadKey());
  EXPECT_EQ(read, keys);
  EXPECT_TRUE(KeyboardEmpty());
  EXPECT_EQ(ReadKey(), 0) << "reading an empty buffer gives 0 and does not block";
}

TEST_F(KeyboardTest, KeepsEveryKeyOfALongBurst) {
  constexpr int kCount = 200000;
  for (int i = 0; i < kCount; ++i) KeyboardPush(static_cast<std::uint8_t>(i % 251));
  for (int i = 0; i < kCount; ++i) {
    ASSERT_TRUE(KeyPressed()) << "key " << i << " was dropped";
    ASSERT_EQ(ReadKey(), i % 251);
  }
  EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardTest, ClearEmptiesTheBuffer) {
  KeyboardPush('x');
  KeyboardPush(0);
  KeyboardClear();
  EXPECT_TRUE(KeyboardEmpty());
  EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardTest, WithoutBackendKeyTestOnlyReportsTheBuffer) {
  BeginPass();
  EXPECT_FALSE(KeyPressed());
  KeyboardPush('q');
  EXPECT_TRUE(KeyPressed());
}

// The first key test after BeginPass is the main loop's; the ones after it
// until the next pass come from dialogs polling the keyboard.
TEST_F(KeyboardTest, TellsDialogPollsFromTheMainLoopPoll) {
  InstallBackend(&kRecordingBackend);
  EXPECT_FALSE(KeyPressed());  // before the first pass (start-up)
  BeginPass();
  EXPECT_FALSE(KeyPressed());  // the main loop
  EXPECT_FALSE(KeyPressed());  // a menu polling
  EXPECT_FALSE(KeyPressed());
  BeginPass();
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(beginPasses, 2);
  EXPECT_EQ(pollsInDialog, (std::vector<bool>{true, false, true, true, false}));
}

TEST_F(KeyboardTest, AsksTheBackendOnlyWhenEmptyButCountsEveryTest) {
  InstallBackend(&kRecordingBackend);
  BeginPass();
  KeyboardPush(0);
  KeyboardPush(0x3B);
  EXPECT_TRUE(KeyPressed());  // the main loop's test, answered from the buffer
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 0x3B);
  EXPECT_FALSE(KeyPressed());  // already a dialog's
  EXPECT_EQ(pollsInDialog, (std::vector<bool>{true}));
}

// A dialog does not read the mouse: its key tests apply every queued event
// at once (also those its own poll brought), so that a click made while it
// waited is over before the main loop looks again; the main loop's own key
// test leaves the queue to the passes, one button change each.
TEST_F(KeyboardTest, DialogKeyTestsLeaveOnlyWhereThePointerStands) {
  InstallBackend(&kRecordingBackend);
  BeginPass();
  MouseQueueMove(100, 100);
  MouseQueueButton(MouseButton::Left, true);
  EXPECT_FALSE(KeyPressed());  // the main loop's
  EXPECT_FALSE(MouseQueueEmpty());
  EXPECT_FALSE(LeftButton());
  MouseQueueMove(200, 150);
  MouseQueueButton(MouseButton::Left, false);
  MouseQueueButton(MouseButton::Right, true);
  EXPECT_FALSE(KeyPressed());  // a menu's
  EXPECT_TRUE(MouseQueueEmpty());
  EXPECT_EQ(MouseX(), 200);
  EXPECT_EQ(MouseY(), 150);
  EXPECT_FALSE(LeftButton()) << "the click is over";
  EXPECT_TRUE(RightButton()) << "a button still held stays down";
  BeginPass();
  EXPECT_EQ(MouseX(), 200);
  EXPECT_FALSE(LeftButton());
}

TEST_F(KeyboardTest, KeyDeliveredByTheBackendDuringTheTestIsReported) {
  InstallBackend(&kRecordingBackend);
  keysToDeliver = 1;
  BeginPass();
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'k');
}

}  // namespace
