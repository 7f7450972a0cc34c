// Long loads: after half a second on the program's clock the message line
// shows how much of the file is read, as a bar, and Esc stops the load and
// takes its boards back. Shorter loads show nothing and leave the keys alone.
#include "files/load_progress.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <string>

#include "cup_test_support.h"
#include "files/cup_reader.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/state.h"
#include "render/progress_bar.h"
#include "render/status_bar.h"

namespace {

// One step per poll of the load; afterwards the load goes on untouched.
std::deque<std::function<void()>> steps;
int polls = 0;

void OnBusyPoll() {
  ++polls;
  if (steps.empty()) return;
  std::function<void()> step = std::move(steps.front());
  steps.pop_front();
  step();
}

const Backend kBusyBackend = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, OnBusyPoll};

constexpr std::uint64_t kFileSize = 1 << 20;

class LoadProgressTest : public cuptest::InTempDir {
 protected:
  void SetUp() override {
    cuptest::InTempDir::SetUp();
    HeapReset();
    KeyboardClear();
    ClockReset();
    InitGraph();
    SetTextStyle(0, 0, 1);
    steps.clear();
    polls = 0;
    InstallBackend(&kBusyBackend);
    progressShower = ShowProgressBar;  // as the program's start-up installs it
    // A board, then zeros up to 1 MiB that the reader reads through.
    WriteFileBytes("BIG.CUP", "<CUPREX><NAZEV>Velka</NAZEV><BODY>1:5,5;</BODY>");
    ASSERT_EQ(truncate("BIG.CUP", kFileSize), 0);
    NewBoard(currentBoard);
    before = currentBoard;
    heap = HeapFree();
  }
  void TearDown() override {
    InstallBackend(nullptr);
    progressShower = nullptr;
    KeyboardClear();
    CloseGraph();
    ClockReset();
    cuptest::InTempDir::TearDown();
  }
  Board* before = nullptr;
  std::int32_t heap = 0;
};

// The pixels of the message line left of the bar as ShowMessage draws text.
bool MessageTextIs(const std::string& text) {
  std::vector<std::uint8_t> shown(ScreenPixels(), ScreenPixels() + kScreenWidth * kScreenHeight);
  ShowMessage(text);
  bool same = true;
  for (int y = 356; y <= 369; ++y) {
    for (int x = 10; x < 400; ++x) same &= GetPixel(x, y) == shown[y * kScreenWidth + x];
  }
  return same;
}

TEST_F(LoadProgressTest, LongLoadShowsItsProgressAndEscCancelsIt) {
  steps.push_back([] { ClockAdvance(kProgressAfterMs); });
  steps.push_back([] {
    // The first poll came after 256 KiB of the 1 MiB: a quarter, 54 of the
    // bar's 219 pixels.
    EXPECT_EQ(GetPixel(400 + 54, 362), 14);
    EXPECT_EQ(GetPixel(400 + 55, 362), 0);
    EXPECT_TRUE(MessageTextIs(" Nacitam BIG.CUP: 25 %  (Esc zrusi)"));
    KeyboardPush('x');
    KeyboardPush(kKeyEsc);
  });
  const FileOutcome outcome = LoadBoardFile("BIG.CUP");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, "Nacitani souboru BIG.CUP bylo preruseno");
  EXPECT_EQ(polls, 2) << "the load stopped at the Esc";
  EXPECT_EQ(BoardList, before);
  EXPECT_EQ(currentBoard, before);
  EXPECT_EQ(HeapFree(), heap);
  EXPECT_TRUE(KeyboardEmpty()) << "the keys of a long load are its own";
}

// Within half a second nothing shows, the keys typed ahead wait for what
// comes after the load, and the file loads whole.
TEST_F(LoadProgressTest, ShortLoadShowsNothingAndKeepsTheKeys) {
  KeyboardPush('x');
  KeyboardPush(kKeyEsc);
  steps.push_back([] { ClockAdvance(kProgressAfterMs - 1); });
  ShowMessage(kIdleMessage);
  std::vector<std::uint8_t> screen(ScreenPixels(), ScreenPixels() + kScreenWidth * kScreenHeight);
  ASSERT_TRUE(LoadBoardFile("BIG.CUP").ok);
  EXPECT_EQ(polls, static_cast<int>(kFileSize / kProgressPollBytes));
  EXPECT_EQ(std::vector<std::uint8_t>(ScreenPixels(), ScreenPixels() + screen.size()), screen);
  ASSERT_NE(currentBoard, before);
  EXPECT_EQ(currentBoard->name.Str(), "Velka");
  EXPECT_EQ(currentBoard->pointCount, 1);
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(ReadKey(), kKeyEsc);
}

}  // namespace
