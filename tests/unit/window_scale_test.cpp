// The window's scale from CUPREX_SCALE and the desktop's usable size.
#include "platform/window_scale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs ChooseWindowScale over a table of forced values and desktop sizes. Each row gives the scale
// to expect and either no warning or a piece of one. A forced value that is malformed, out of
// range or too large for the desktop must fall back to the scale an unset variable would get.
TEST(WindowScale, ForcedWhenValidAndFittingElseTheLargestThatFits) {
  struct Case {
    const char* forced;  // null: CUPREX_SCALE not set
    int width, height;   // usable desktop, 0 x 0 unknown
    int scale;
    const char* warning;  // a piece of it, or "" for none
  };
  // A window at scale n takes 640n x 480n, so 5120x2880 gives min(8, 6) = 6, while 8000x8000 has
  // room for 12 but stops at 8.
  const Case cases[] = {
      {nullptr, 1920, 1080, 2, ""},
      {nullptr, 1280, 960, 2, ""},
      {nullptr, 1279, 960, 1, ""},
      {nullptr, 5120, 2880, 6, ""},
      {nullptr, 8000, 8000, 8, ""},
      {nullptr, 0, 0, 1, ""},
      {"1", 1920, 1080, 1, ""},
      {"2", 1920, 1080, 2, ""},
      {"8", 5120, 3840, 8, ""},
      {"4", 0, 0, 4, ""},  // nothing known to refuse it
      {"3", 1920, 1080, 2, "CUPREX_SCALE=3 (1920x1440) se nevejde na plochu 1920x1080"},
      {"abc", 1920, 1080, 2, "CUPREX_SCALE=abc neplatne, povolene hodnoty jsou 1 az 8"},
      {"0", 1920, 1080, 2, "1 az 8"},
      {"9", 8000, 8000, 8, "1 az 8"},
      {"", 1920, 1080, 2, "1 az 8"},
      {" 2", 1920, 1080, 2, "1 az 8"},
      {"2x", 1920, 1080, 2, "1 az 8"},
      {"02", 1920, 1080, 2, "1 az 8"},
  };
  for (const Case& c : cases) {
    // The quotes keep "" and " 2" readable in a failure message.
    const std::string shown = c.forced != nullptr ? std::string("'") + c.forced + "'" : "unset";
    const WindowScale choice = ChooseWindowScale(c.forced, c.width, c.height);
    EXPECT_EQ(choice.scale, c.scale) << shown << " on " << c.width << "x" << c.height;
    if (*c.warning == '\0') {
      EXPECT_EQ(choice.warning, "") << shown;
    } else {
      EXPECT_NE(choice.warning.find(c.warning), std::string::npos)
          << shown << ": " << choice.warning;
      // A warning must also name the scale used instead.
      EXPECT_NE(choice.warning.find("meritko " + std::to_string(c.scale)), std::string::npos)
          << choice.warning;
      EXPECT_EQ(choice.warning.find('\n'), std::string::npos) << "one line";
    }
  }
}

}  // namespace
