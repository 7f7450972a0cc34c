// The reader's stack of open elements against a plain stack of strings:
// the same names come back in the same order, runs of one name included,
// and the memory goes when the elements close.
#include "files/element_stack.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

void ExpectSame(const ElementStack& stack, const std::vector<std::string>& reference) {
  ASSERT_EQ(stack.Enclosed(), !reference.empty());
  ASSERT_EQ(stack.Top(), reference.empty() ? std::string() : reference.back());
}

TEST(ElementStack, GivesBackWhatAPlainStackGivesBack) {
  std::mt19937 random(7);
  const std::vector<std::string> names = {"A", "B", "SKUPINA", std::string(255, 'z'), "/x"};
  ElementStack stack;
  std::vector<std::string> reference;
  for (int step = 0; step < 400000; ++step) {
    // Pushes win slightly, so the stack grows deep with runs of all lengths.
    if (reference.empty() || random() % 100 < 52) {
      const std::string& name = random() % 4 == 0
                                    ? names[random() % names.size()]
                                    : (reference.empty() ? names[0] : reference.back());
      stack.Push(name);
      reference.push_back(name);
    } else {
      stack.Pop();
      reference.pop_back();
    }
    ExpectSame(stack, reference);
  }
  while (!reference.empty()) {
    stack.Pop();
    reference.pop_back();
    ExpectSame(stack, reference);
  }
  EXPECT_FALSE(stack.Empty());
  stack.Pop();  // the top level
  EXPECT_TRUE(stack.Empty());
}

// A run longer than one byte can count, nested in other names, and given
// back down to the names around it.
TEST(ElementStack, LongRunsCountPastEveryByteBoundary) {
  ElementStack stack;
  stack.Push("OUT");
  for (int i = 0; i < 70000; ++i) stack.Push("A");
  stack.Push("IN");
  EXPECT_EQ(stack.Top(), "IN");
  const std::size_t deep = stack.BytesHeld();
  EXPECT_LT(deep, std::size_t{1} << 17) << "a run is one entry";
  stack.Pop();
  for (int i = 0; i < 70000; ++i) {
    ASSERT_EQ(stack.Top(), "A") << i;
    stack.Pop();
  }
  EXPECT_EQ(stack.Top(), "OUT");
  stack.Pop();
  EXPECT_EQ(stack.Top(), "");
  EXPECT_FALSE(stack.Enclosed());
}

// Names cut to a token's 255 characters stay equal to their cut end tag.
TEST(ElementStack, LongNamesKeepTheirFirst255Characters) {
  ElementStack stack;
  stack.Push(std::string(300, 'E'));
  EXPECT_EQ(stack.Top(), std::string(255, 'E'));
}

// Deep stacks of changing names give their chunks back as they close.
TEST(ElementStack, MemoryGoesAsElementsClose) {
  ElementStack stack;
  const std::size_t empty = stack.BytesHeld();
  for (int i = 0; i < 300000; ++i) stack.Push(i % 2 == 0 ? "A" : "B");
  EXPECT_GE(stack.BytesHeld(), std::size_t{600000});
  for (int i = 0; i < 300000; ++i) stack.Pop();
  EXPECT_LE(stack.BytesHeld(), empty + (std::size_t{1} << 17));
}

}  // namespace
