#pragma once
// Driving the modal dialogs from unit tests: keys pushed before a dialog
// runs, steps run while it polls an empty keyboard, comparisons of the
// drawing area with a reference drawn on a clean area, and the fixture.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "program_fixture.h"
#include "test_files.h"

namespace dialog_test {

inline void PushText(std::string_view text) {
  for (char c : text) KeyboardPush(static_cast<std::uint8_t>(c));
}
inline void PushKey(std::uint8_t ascii) { KeyboardPush(ascii); }
inline void PushScan(std::uint8_t scan) {
  KeyboardPush(0);
  KeyboardPush(scan);
}

inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kInsert = 0x52;

// Steps run one per poll of an empty keyboard while a dialog is open; each
// may look at the screen and push the next keys. A dialog that still polls
// after the last step gets Esc keys (and the test fails) instead of hanging.
class PollSteps {
 public:
  PollSteps() {
    active = this;
    static const Backend backend{nullptr, &PollSteps::OnPoll, nullptr, nullptr, nullptr, nullptr,
                                 nullptr};
    InstallBackend(&backend);
  }
  ~PollSteps() {
    InstallBackend(nullptr);
    active = nullptr;
  }
  PollSteps(const PollSteps&) = delete;
  PollSteps& operator=(const PollSteps&) = delete;

  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  bool AllRun() const { return steps_.empty(); }
  int overruns() const { return overruns_; }

 private:
  static void OnPoll(bool) {
    if (active == nullptr) return;
    if (active->steps_.empty()) {
      ++active->overruns_;
      KeyboardPush(kEsc);
      return;
    }
    std::function<void()> step = std::move(active->steps_.front());
    active->steps_.pop_front();
    step();
  }

  static inline PollSteps* active = nullptr;
  std::deque<std::function<void()>> steps_;
  int overruns_ = 0;
};

using Pixels = std::vector<std::uint8_t>;

inline Pixels Snapshot() {
  const std::uint8_t* p = ScreenPixels();
  return Pixels(p, p + kScreenWidth * kScreenHeight);
}

inline void Restore(const Pixels& pixels) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint8_t c = pixels[y * kScreenWidth + x];
      if (GetPixel(x, y) == c) continue;
      SetFillStyle(SolidFill, c);
      Bar(x, y, x, y);
    }
  }
}

// What `draw` puts on a black drawing area; the screen is left as it was.
inline Pixels Reference(const std::function<void()>& draw) {
  const Pixels saved = Snapshot();
  SetFillStyle(SolidFill, 0);
  Bar(10, 10, 630, 350);
  draw();
  Pixels reference = Snapshot();
  Restore(saved);
  return reference;
}

// Empty when the rectangle (inclusive) is the same in both, else where it
// first differs and how many pixels do.
inline std::string RegionDiff(const Pixels& actual, const Pixels& expected, int x1, int y1, int x2,
                              int y2) {
  int count = 0;
  std::string first;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const std::uint8_t a = actual[y * kScreenWidth + x];
      const std::uint8_t e = expected[y * kScreenWidth + x];
      if (a == e) continue;
      if (count++ == 0) {
        first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(a) +
                ", expected " + std::to_string(e);
      }
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ, first " + first;
}

inline std::string AreaDiff(const Pixels& actual, const Pixels& expected) {
  return RegionDiff(actual, expected, 10, 10, 630, 350);
}

// The colours that occur in a rectangle (inclusive), as a 16-bit mask.
inline unsigned ColoursIn(const Pixels& pixels, int x1, int y1, int x2, int y2) {
  unsigned mask = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) mask |= 1u << pixels[y * kScreenWidth + x];
  }
  return mask;
}

// The band of a DrawListLine row.
inline unsigned RowColours(const Pixels& pixels, int row) {
  return ColoursIn(pixels, 20, 10 * row + 12, 639, 10 * row + 19);
}

// A dialog test starts and ends with the program in its start-up state, the
// graphics open and the text style of start-up set.
class DialogTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetTextStyle(0, 0, 1);
  }
};

}  // namespace dialog_test
