/*
 * Checks the bookkeeping of a fixed heap through the figure HeapFree reports. HeapTake and
 * HeapGive are called with sizes alone, and each size counts rounded up to a multiple of eight.
 * The fixture tests expect the whole capacity to be free at the start; the death test has no
 * fixture, so it resets the heap itself.
 */
#include "platform/heap.h"

#include <gtest/gtest.h>

#include "program_fixture.h"

namespace {

class HeapTest : public ProgramTest {};

TEST_F(HeapTest, RecordsCountTheirSizeRoundedUpToEight) {
  struct Case {
    int nominal;
    int counted;
  };
  const Case cases[] = {{106, 112}, {20, 24}, {41, 48}, {28, 32}, {24, 24},
                        {99, 104},  {56, 56}, {1, 8},   {8, 8},   {0, 0}};
  for (const Case& c : cases) {
    const std::int32_t before = HeapFree();
    HeapTake(c.nominal);
    EXPECT_EQ(before - HeapFree(), c.counted) << "size " << c.nominal;
    HeapGive(c.nominal);
    EXPECT_EQ(HeapFree(), before) << "size " << c.nominal;
  }
}

TEST_F(HeapTest, StartUpBoardFreesTheFigureOfItsTeardownLog) {
  // Board, group, outline: the teardown of an untouched start-up board.
  const std::int32_t before = HeapFree();
  HeapTake(106);
  HeapTake(99);
  HeapTake(28);
  EXPECT_EQ(before - HeapFree(), 248);
}

TEST_F(HeapTest, CapacityIsTheWholeFigureAndHoldsExactly) {
  EXPECT_EQ(HeapFree(), kHeapCapacity);
  HeapTake(kHeapCapacity - 16);
  EXPECT_TRUE(HeapCanTake(16));
  EXPECT_FALSE(HeapCanTake(17));
  // Nine counts as 16, which is exactly what is left.
  HeapTake(9);
  EXPECT_EQ(HeapFree(), 0);
  EXPECT_FALSE(HeapCanTake(1));
  EXPECT_TRUE(HeapCanTake(0));
  HeapGive(9);
  EXPECT_EQ(HeapFree(), 16);
}

TEST_F(HeapTest, GivingBackMoreThanHeldNeverExceedsTheCapacity) {
  HeapTake(24);
  HeapGive(24);
  HeapGive(24);
  EXPECT_EQ(HeapFree(), kHeapCapacity);
}

TEST(HeapDeathTest, ExhaustionStopsTheProgram) {
  // The first take rounds up to the whole capacity, so taking even 1 more must end the process.
  EXPECT_EXIT(
      {
        HeapReset();
        HeapTake(kHeapCapacity - 4);
        HeapTake(1);
      },
      ::testing::ExitedWithCode(1), "^cuprex: Halda je vycerpana \\(kod 203\\)\n$");
}

}  // namespace
