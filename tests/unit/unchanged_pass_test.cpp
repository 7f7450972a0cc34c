// A pass whose inputs have not changed leaves out the drawing and the hit
// tests whose results cannot differ (passShortcuts). Random sessions of the
// main screen are played twice, with and without the shortcuts: after every
// pass the screen, the drawing settings and what lies under the mouse must
// be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "edit/commands.h"
#include "edit/net_marking.h"
#include "edit/state.h"
#include "model/create.h"
#include "model/history.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"
#include "program_fixture.h"
#include "render/state.h"
#include "shell/main_loop.h"

namespace {

// What a pass leaves that the next one and the user see.
struct PassResult {
  std::uint64_t screenHash;
  DrawingStyle style;
  std::uint32_t hoverPoint;  // serials, 0 for none: records differ between runs
  std::uint32_t hoverConnection;
  bool operator==(const PassResult&) const = default;
};

std::uint64_t ScreenHash() {
  return std::hash<std::string_view>{}(std::string_view(
      reinterpret_cast<const char*>(ScreenPixels()), kScreenWidth * kScreenHeight));
}

// Keys of the main screen that open no dialog. Esc opens the main menu
// except while an outline is drawn, so it is sent only then.
constexpr std::uint8_t kAsciiKeys[] = {
    'L', 'G', 'P',       'p',       '+',       '-',           'R',       'E',       'M',
    'O', 'D', kKeySpace, kKeySpace, kKeySpace, kKeyBackspace, kKeyEnter, kKeyCtrlZ, kKeyCtrlY};
constexpr std::uint8_t kScanKeys[] = {kScanUp,    kScanDown,   kScanLeft,
                                      kScanRight, kScanDelete, kScanInsert};
// The same with F2, for sessions in the copper view and out of it.
constexpr std::uint8_t kCopperScanKeys[] = {kScanUp,     kScanDown,   kScanLeft, kScanRight,
                                            kScanDelete, kScanInsert, kScanF2};

class UnchangedPassTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetBellHook([] {});
  }
  void TearDown() override {
    passShortcuts = true;
    ScreenTest::TearDown();
  }

  // A start-up board with a few hundred points and connections around the
  // view, so that the mouse often has something under it.
  static void AddRandomBoard(std::mt19937& rng) {
    std::uniform_int_distribution<int> x(-250, 250);
    std::uniform_int_distribution<int> y(-130, 130);
    std::vector<Point*> points;
    for (int i = 0; i < 120; ++i) {
      Point* p = nullptr;
      NewPoint(p, currentBoard, currentGroup, x(rng), y(rng), 0);
      points.push_back(p);
    }
    std::uniform_int_distribution<std::size_t> any(0, points.size() - 1);
    for (int i = 0; i < 150; ++i) {
      Connection* c = nullptr;
      NewConnection(c, currentBoard, points[any(rng)], points[any(rng)]);
    }
  }

  // One session of the seed's random input; the result of every pass. In
  // the copper view from the start when `copper`, with F2 among the keys.
  static std::vector<PassResult> Play(unsigned seed, bool shortcuts, bool copper = false) {
    ResetProgramState();
    SetBellHook([] {});
    passShortcuts = shortcuts;
    std::mt19937 rng(seed);
    StartUp();
    AddRandomBoard(rng);
    if (copper) {
      KeyboardPush(0);
      KeyboardPush(kScanF2);
    }
    std::vector<PassResult> results;
    std::uniform_int_distribution<int> percent(0, 99);
    int mouseX = 320, mouseY = 180;
    bool buttons[3] = {false, false, false};
    for (int event = 0; event < 300; ++event) {
      const int what = percent(rng);
      if (what < 30) {
        // Mostly small steps, sometimes a jump, sometimes the same place.
        if (percent(rng) < 20) {
          mouseX = std::uniform_int_distribution<int>(0, 639)(rng);
          mouseY = std::uniform_int_distribution<int>(0, 479)(rng);
        } else if (percent(rng) < 80) {
          mouseX = std::clamp(mouseX + std::uniform_int_distribution<int>(-6, 6)(rng), 0, 639);
          mouseY = std::clamp(mouseY + std::uniform_int_distribution<int>(-6, 6)(rng), 0, 479);
        }
        MouseQueueMove(mouseX, mouseY);
      } else if (what < 40) {
        const int b = std::uniform_int_distribution<int>(0, 2)(rng);
        buttons[b] = !buttons[b];
        MouseQueueButton(static_cast<MouseButton>(b), buttons[b]);
      } else if (what < 43) {
        MouseQueueWheel(percent(rng) < 50 ? 1 : -1);
      } else if (what < 58) {
        KeyboardPush(kAsciiKeys[std::uniform_int_distribution<std::size_t>(
            0, std::size(kAsciiKeys) - 1)(rng)]);
      } else if (what < 63) {
        KeyboardPush(0);
        KeyboardPush(copper ? kCopperScanKeys[std::uniform_int_distribution<std::size_t>(
                                  0, std::size(kCopperScanKeys) - 1)(rng)]
                            : kScanKeys[std::uniform_int_distribution<std::size_t>(
                                  0, std::size(kScanKeys) - 1)(rng)]);
      } else if (what < 65 && EditState == EditMode::Outlining) {
        KeyboardPush(kKeyEsc);
      }
      // Passes with nothing new in between, as the window runs them.
      const int passes = std::uniform_int_distribution<int>(1, 4)(rng);
      for (int i = 0; i < passes; ++i) {
        if (!MainLoopPass()) return results;
        results.push_back({ScreenHash(), CurrentDrawingStyle(),
                           hoverPoint != nullptr ? hoverPoint->serial : 0,
                           hoverConnection != nullptr ? hoverConnection->serial : 0});
      }
    }
    return results;
  }
};

TEST_F(UnchangedPassTest, EveryPassEqualsThePassThatDrawsAndTestsAgain) {
#ifdef CUPREX_INVARIANTS
  // Fewer here: every left-out drawing and hit test is checked as it happens.
  constexpr unsigned kSessions = 6;
#else
  constexpr unsigned kSessions = 24;
#endif
  for (unsigned seed = 1; seed <= kSessions; ++seed) {
    const std::vector<PassResult> skipping = Play(seed, true);
    const std::vector<PassResult> full = Play(seed, false);
    ASSERT_EQ(skipping.size(), full.size()) << "seed " << seed;
    for (std::size_t pass = 0; pass < full.size(); ++pass) {
      ASSERT_TRUE(skipping[pass] == full[pass]) << "seed " << seed << ", pass " << pass;
    }
  }
}

// The same in the copper view, whose record of the copper a pass keeps,
// recolours and puts back instead of making it again.
TEST_F(UnchangedPassTest, EveryCopperPassEqualsThePassThatDrawsAndTestsAgain) {
#ifdef CUPREX_INVARIANTS
  // Every pass also checks the record against one made afresh.
  constexpr unsigned kSessions = 3;
#else
  constexpr unsigned kSessions = 16;
#endif
  for (unsigned seed = 201; seed <= 200 + kSessions; ++seed) {
    const std::vector<PassResult> skipping = Play(seed, true, true);
    const std::vector<PassResult> full = Play(seed, false, true);
    ASSERT_EQ(skipping.size(), full.size()) << "seed " << seed;
    for (std::size_t pass = 0; pass < full.size(); ++pass) {
      ASSERT_TRUE(skipping[pass] == full[pass]) << "seed " << seed << ", pass " << pass;
    }
  }
}

// The ways of big boards (the record of the topmost connections, the table
// of lines) give every pass of a session what the ordinary ways give, as the
// board is edited, marked, undone and the view moved and zoomed.
TEST_F(UnchangedPassTest, EveryPassEqualsWithTheWaysOfBigBoards) {
  const std::size_t layerFrom = connectionLayerFrom;
  const std::size_t tableFrom = lineTableFrom;
#ifdef CUPREX_INVARIANTS
  constexpr unsigned kSessions = 4;
#else
  constexpr unsigned kSessions = 16;
#endif
  for (unsigned seed = 101; seed <= 100 + kSessions; ++seed) {
    connectionLayerFrom = SIZE_MAX;
    lineTableFrom = SIZE_MAX;
    const std::vector<PassResult> ordinary = Play(seed, seed % 2 == 0);
    connectionLayerFrom = 0;
    lineTableFrom = 0;
    const std::vector<PassResult> big = Play(seed, seed % 2 == 0);
    connectionLayerFrom = layerFrom;
    lineTableFrom = tableFrom;
    ASSERT_EQ(ordinary.size(), big.size()) << "seed " << seed;
    for (std::size_t pass = 0; pass < big.size(); ++pass) {
      ASSERT_TRUE(ordinary[pass] == big[pass]) << "seed " << seed << ", pass " << pass;
    }
  }
}

// Once a pass has drawn what the mouse hovers, passes with nothing new draw
// nothing in the drawing area, in every marker mode; a mouse move that
// changes what lies under it draws again.
TEST_F(UnchangedPassTest, PassesWithNothingNewDrawNothing) {
#ifdef CUPREX_INVARIANTS
  GTEST_SKIP() << "the invariant checks draw what a pass leaves out, to compare";
#endif
  std::mt19937 rng(7);
  StartUp();
  AddRandomBoard(rng);
  for (std::uint8_t mode : {0, 1, 2}) {
    pointMarkerMode = mode;
    MouseQueueMove(320, 180);
    for (int i = 0; i < 3; ++i) MainLoopPass();
    const std::uint64_t writes = WatchedWrites();
    for (int i = 0; i < 5; ++i) MainLoopPass();
    EXPECT_EQ(WatchedWrites(), writes) << "marker mode " << int(mode);
  }
  Point* p = currentBoard->points;
  MouseQueueMove(320 + static_cast<int>(p->x), 180 + static_cast<int>(p->y));
  for (int i = 0; i < 3; ++i) MainLoopPass();
  ASSERT_EQ(hoverPoint, p);
  const std::uint64_t writes = WatchedWrites();
  MouseQueueMove(320, 180);
  for (int i = 0; i < 3; ++i) MainLoopPass();
  EXPECT_NE(WatchedWrites(), writes);
}

// Every change that the model or a mark makes gives the board a revision
// it never had, undo and redo included: the shortcuts of a pass rely on it.
TEST_F(UnchangedPassTest, EveryChangeGivesTheBoardANewRevision) {
  Board* b = nullptr;
  NewBoard(b);
  Group* g = nullptr;
  Group* child = nullptr;
  Point* p = nullptr;
  Point* q = nullptr;
  Connection* c = nullptr;
  Outline* o = nullptr;
  OutlineVertex* v = nullptr;
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"NewGroup", [&] { NewGroup(g, b, nullptr); }},
      {"NewGroup child", [&] { NewGroup(child, b, g); }},
      {"NewPoint", [&] { NewPoint(p, b, g, 1, 2, 0); }},
      {"NewPoint again", [&] { NewPoint(q, b, g, 5, 6, 0); }},
      {"NewConnection", [&] { NewConnection(c, b, p, q); }},
      {"NewOutline", [&] { NewOutline(o, b, g); }},
      {"NewOutlineVertex", [&] { NewOutlineVertex(v, o, 3, 4); }},
      {"MovePoint", [&] { MovePoint(b, p, 7, 8); }},
      {"SetPointGroup", [&] { SetPointGroup(b, p, child); }},
      {"RenameBoard", [&] { RenameBoard(b, "X"); }},
      {"RenameGroup", [&] { RenameGroup(b, g, "Y"); }},
      {"MarkNet", [&] { MarkNet(b, c); }},
      {"MarkDanglingPoints", [&] { MarkDanglingPoints(b); }},
      {"a step",
       [&] {
         BeginStep(b);
         MovePoint(b, q, 9, 9);
         EndStep();
       }},
      {"UndoStep", [&] { ASSERT_TRUE(UndoStep(b)); }},
      {"RedoStep", [&] { ASSERT_TRUE(RedoStep(b)); }},
      {"RemoveConnection", [&] { RemoveConnection(c, b); }},
      {"DeleteOutlineVertex", [&] { DeleteOutlineVertex(b, v); }},
      {"DeleteOutline", [&] { DeleteOutline(b, o); }},
      {"SetPointGroup back", [&] { SetPointGroup(b, p, g); }},
      {"DeleteGroup", [&] { DeleteGroup(b, child); }},
      {"DeletePoint", [&] { DeletePoint(p, b); }},
  };
  std::set<std::uint64_t> seen{b->revision};
  for (const auto& [name, change] : changes) {
    change();
    EXPECT_TRUE(seen.insert(b->revision).second) << name;
  }
  Board* other = nullptr;
  NewBoard(other);
  EXPECT_TRUE(seen.insert(other->revision).second) << "a new board";
}

}  // namespace
