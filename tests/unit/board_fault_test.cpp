// BoardFault finds each kind of fault on a small board that is corrupted in
// one field, and none on sound boards.
#include "model/board_fault.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/create.h"
#include "model/history.h"
#include "model/state.h"
#include "program_fixture.h"

namespace {

// Two boards: `other` (older) and `board` (newest, head of BoardList), whose
// records the corruptions change.
struct Sample {
  Board* other = nullptr;
  Group* otherGroup = nullptr;
  Point* otherPoint = nullptr;
  Board* board = nullptr;
  Group* top = nullptr;    // second top-level group, first in the list
  Group* first = nullptr;  // first top-level group made, holds `child`
  Group* child = nullptr;
  Point* p1 = nullptr;  // the list is p3, p2, p1
  Point* p2 = nullptr;
  Point* p3 = nullptr;
  Connection* c1 = nullptr;  // p1-p2; the list is c2, c1
  Connection* c2 = nullptr;  // p2-p3
  Outline* outline = nullptr;
  Outline* otherOutline = nullptr;  // of `other`
  OutlineVertex* v1 = nullptr;
  OutlineVertex* v2 = nullptr;
};

class BoardFaultTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    NewBoard(s_.other);
    NewGroup(s_.otherGroup, s_.other, nullptr);
    NewPoint(s_.otherPoint, s_.other, s_.otherGroup, 5, 5, 0);
    NewOutline(s_.otherOutline, s_.other, s_.otherGroup);
    NewBoard(s_.board);
    // Made in one step, so that the board has an undo history to agree with.
    BeginStep(s_.board);
    NewGroup(s_.first, s_.board, nullptr);
    NewGroup(s_.child, s_.board, s_.first);
    NewGroupAfter(s_.top, s_.board, nullptr, nullptr);
    NewPoint(s_.p1, s_.board, s_.first, 0, 0, 0);
    NewPoint(s_.p2, s_.board, s_.child, 100, 0, 0);
    NewPoint(s_.p3, s_.board, nullptr, 100, 100, 0);
    NewConnection(s_.c1, s_.board, s_.p1, s_.p2);
    NewConnection(s_.c2, s_.board, s_.p2, s_.p3);
    NewOutline(s_.outline, s_.board, s_.child);
    NewOutlineVertex(s_.v1, s_.outline, 0, 50);
    NewOutlineVertex(s_.v2, s_.outline, 50, 50);
    EndStep();
  }

  Sample s_;
};

// Sets a field and gives back how to put it back.
template <typename T, typename V>
std::function<void()> Set(T& field, V value) {
  const T old = field;
  field = value;
  return [&field, old] { field = old; };
}

struct Corruption {
  const char* fault;  // what BoardFault says
  std::function<std::function<void()>(Sample&)> apply;
};

const Corruption kCorruptions[] = {
    {"board list links", [](Sample& s) { return Set(s.other->prev, nullptr); }},
    {"board list links", [](Sample& s) { return Set(s.board->prev, s.other); }},
    {"point list links", [](Sample& s) { return Set(s.p1->prev, s.p3); }},
    {"connection list links", [](Sample& s) { return Set(s.c1->prev, nullptr); }},
    {"pointCount agrees with the point list",
     [](Sample& s) { return Set(s.board->pointCount, 4); }},
    {"both ends of a connection belong to its board",
     [](Sample& s) { return Set(s.c1->pointB, s.otherPoint); }},
    {"refCount agrees with the connections", [](Sample& s) { return Set(s.p3->refCount, 2); }},
    {"refCount agrees with the connections", [](Sample& s) { return Set(s.p2->refCount, 1); }},
    {"the first top-level group has no prev and no parent",
     [](Sample& s) { return Set(s.top->prev, s.first); }},
    {"the first top-level group has no prev and no parent",
     [](Sample& s) { return Set(s.top->parent, s.first); }},
    {"a group names the board of its tree", [](Sample& s) { return Set(s.child->board, s.other); }},
    {"siblings are linked both ways under one parent",
     [](Sample& s) { return Set(s.first->prev, nullptr); }},
    {"siblings are linked both ways under one parent",
     [](Sample& s) { return Set(s.first->parent, s.child); }},
    {"the first child names its parent and has no prev",
     [](Sample& s) { return Set(s.child->parent, s.top); }},
    {"a point's group is of its board", [](Sample& s) { return Set(s.p3->group, s.otherGroup); }},
    {"an outline's group is of its board",
     [](Sample& s) { return Set(s.outline->group, s.otherGroup); }},
    {"outline vertex links", [](Sample& s) { return Set(s.v2->prev, s.v2); }},
    {"a vertex names its outline", [](Sample& s) { return Set(s.v1->outline, s.otherOutline); }},
    {"history ids of points", [](Sample& s) { return Set(s.p2->historyId, s.p1->historyId); }},
    {"history ids of groups", [](Sample& s) { return Set(s.child->historyId, 0); }},
    // Moved past the index, as no operation of the model may move a point.
    {"every point lies in the index cell of its coordinates (moved through MovePoint)",
     [](Sample& s) { return Set(s.p3->x, 1.0e6); }},
};

TEST_F(BoardFaultTest, FindsEachKindOfFault) {
  ASSERT_EQ(BoardFault(s_.board), nullptr);
  for (const Corruption& c : kCorruptions) {
    const std::function<void()> undo = c.apply(s_);
    const char* fault = BoardFault(s_.board);
    undo();
    EXPECT_EQ(std::string(fault != nullptr ? fault : "none"), c.fault);
    ASSERT_EQ(BoardFault(s_.board), nullptr) << "after putting back: " << c.fault;
  }
}

// Sound boards: a new empty one, the older board, and the sample through
// undo and redo of the step that made it.
TEST_F(BoardFaultTest, FindsNoneOnSoundBoards) {
  EXPECT_EQ(BoardFault(s_.other), nullptr);
  ASSERT_TRUE(UndoStep(s_.board));
  EXPECT_EQ(BoardFault(s_.board), nullptr);
  ASSERT_TRUE(RedoStep(s_.board));
  EXPECT_EQ(BoardFault(s_.board), nullptr);
  Board* empty = nullptr;
  NewBoard(empty);
  EXPECT_EQ(BoardFault(empty), nullptr);
  EXPECT_EQ(BoardFault(s_.board), nullptr);
  EXPECT_EQ(BoardFault(s_.other), nullptr);
}

}  // namespace
