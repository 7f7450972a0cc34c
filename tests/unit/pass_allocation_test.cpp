// A main-loop pass allocates nothing: it runs hundreds of times a second on
// boards of 131,070 connections. Counted with a replaced operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "edit/state.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "program_fixture.h"
#include "render/board_view.h"
#include "render/state.h"
#include "shell/main_loop.h"
#include "view/state.h"

namespace {
std::size_t allocations = 0;
}  // namespace

// As the standard one: on failure ask the new handler, then give up.
void* operator new(std::size_t size) {
  ++allocations;
  for (;;) {
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class PassAllocationTest : public ScreenTest {
 protected:
  void SetUp() override {
#ifdef CUPREX_INVARIANTS
    GTEST_SKIP() << "the invariant checks after every pass allocate by design";
#endif
    ScreenTest::SetUp();
    ShowMouse();
    NewBoard(currentBoard);
    NewGroup(currentGroup, currentBoard, nullptr);
    Point* previous = nullptr;
    for (int i = 0; i < 500; ++i) {
      Point* p = nullptr;
      NewPoint(p, currentBoard, currentGroup, (i % 40) * 15 - 300, (i / 40) * 25 - 150, 0);
      Connection* c = nullptr;
      if (previous != nullptr) NewConnection(c, currentBoard, previous, p);
      previous = p;
    }
  }
  // Allocations made by `passes` passes with the mouse moving in a circle.
  std::size_t CountPasses(int passes, bool leftDown) {
    std::size_t total = 0;
    for (int i = 0; i < passes; ++i) {
      MouseQueueMove(320 + (i * 37) % 250 - 125, 180 + (i * 53) % 160 - 80);
      if (i == 0) MouseQueueButton(MouseButton::Left, leftDown);
      const std::size_t before = allocations;
      MainLoopPass();
      total += allocations - before;
    }
    return total;
  }
};

TEST_F(PassAllocationTest, MovingTheMouseInEveryMarkerModeAllocatesNothing) {
  for (std::uint8_t mode : {0, 1, 2}) {
    pointMarkerMode = mode;
    gridOn = mode == 2;
    EXPECT_EQ(CountPasses(200, false), 0u) << "marker mode " << int(mode);
  }
}

TEST_F(PassAllocationTest, DraggingAndTheRubberBandAllocateNothing) {
  pointMarkerMode = 2;
  // The press marks a net (MarkNet builds its index once per click); the
  // passes of the drag that follow allocate nothing.
  MouseQueueMove(320, 30);  // on the point (0, -150)
  MainLoopPass();
  MouseQueueButton(MouseButton::Left, true);
  MainLoopPass();
  ASSERT_EQ(EditState, EditMode::Dragging);
  ASSERT_NE(anchorPoint, nullptr);
  EXPECT_EQ(CountPasses(200, true), 0u);
  MouseQueueButton(MouseButton::Left, false);
  MainLoopPass();
  MainLoopPass();
  // Connecting: the first pass settles the anchor (a record), the rest only draw.
  EditState = EditMode::Connecting;
  hoverPoint = currentBoard->points;
  MainLoopPass();
  EXPECT_EQ(CountPasses(200, false), 0u);
}

// In the copper view too, once its record has been made and grown: the
// hover recolours it, a drag makes it again in the same storage.
TEST_F(PassAllocationTest, TheCopperViewAllocatesNothingOnceItsRecordIsMade) {
  copperView = true;
  pointMarkerMode = 2;
  RedrawBoard();
  CountPasses(3, false);
  EXPECT_EQ(CountPasses(200, false), 0u);
  MouseQueueMove(320, 30);  // on the point (0, -150)
  MainLoopPass();
  MouseQueueButton(MouseButton::Left, true);
  MainLoopPass();
  ASSERT_EQ(EditState, EditMode::Dragging);
  CountPasses(3, true);
  EXPECT_EQ(CountPasses(200, true), 0u);
  MouseQueueButton(MouseButton::Left, false);
  MainLoopPass();
  copperView = false;
}

}  // namespace
