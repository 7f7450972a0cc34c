// The undo history in the model: its bounds, the modified state, changes
// made outside a step, a full heap, and the operations on groups, names and
// outlines that later editing builds on.
#include "model/history.h"

#include <gtest/gtest.h>

#include <string>

#include "model/create.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/heap.h"
#include "program_fixture.h"

namespace {

// Each test starts with a board holding one top-level group. Both are made with no step open, so
// they belong to the state that undo cannot go behind.
class HistoryTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    NewBoard(board_);
    NewGroup(group_, board_, nullptr);
  }

  Point* MakePoint(double x, double y) {
    Point* p = nullptr;
    NewPoint(p, board_, group_, x, y, 0);
    return p;
  }
  // Keeps y and wraps the move in a step of its own, so calls with a new x add one undo step each.
  void MoveStep(Point* p, double x) {
    BeginStep(board_);
    MovePoint(board_, p, x, p->y);
    EndStep();
  }
  // Groups in tree order with names and flags, points with their groups,
  // outlines with their vertices.
  std::string Dump() const {
    std::string out = board_->name.Str() + ":";
    // Walks the tree depth first without recursion: down to the first child if there is one,
    // otherwise close the bracket and climb through the parents until one has a next sibling. Each
    // parent left on the way closes its own bracket. A group a holding b, followed by c, gives
    // "[a/0 [b/0]] [c/0]" when no flags are set. Climbing past the last top-level group gives
    // null, which ends the loop.
    for (const Group* g = board_->groups; g != nullptr;) {
      out += " [" + g->name.Str() + "/" + std::to_string(g->flags);
      if (g->children != nullptr) {
        g = g->children;
        continue;
      }
      out += "]";
      while (g != nullptr && g->next == nullptr) {
        g = g->parent;
        if (g != nullptr) out += "]";
      }
      if (g != nullptr) g = g->next;
    }
    // Only x and the name of the group are written, so a test that compares dumps does not notice
    // a change to y alone.
    for (const Point* p = board_->points; p != nullptr; p = p->next) {
      out += " p" + std::to_string(p->x) + (p->group != nullptr ? p->group->name.Str() : "-");
    }
    for (const Outline* o = board_->outlines; o != nullptr; o = o->next) {
      out += " o(" + (o->group != nullptr ? o->group->name.Str() : std::string("-"));
      for (const OutlineVertex* v = o->vertices; v != nullptr; v = v->next) {
        out += " " + std::to_string(v->x) + "," + std::to_string(v->y);
      }
      out += ")";
    }
    return out;
  }

  Board* board_ = nullptr;
  Group* group_ = nullptr;
};

TEST_F(HistoryTest, KeepsTheNewestTenThousandSteps) {
  Point* p = MakePoint(0, 0);
  // Step i moves the point to x = i. With 50 steps more than the history keeps, undoing all the
  // kept ones stops at the position step 50 left, the newest of those dropped.
  constexpr int kMade = static_cast<int>(kHistoryMinSteps) + 50;
  for (int i = 1; i <= kMade; ++i) MoveStep(p, i);
  EXPECT_EQ(HistorySteps(board_), kHistoryMinSteps);
  for (std::size_t i = 0; i < kHistoryMinSteps; ++i) ASSERT_TRUE(UndoStep(board_));
  EXPECT_EQ(p->x, 50.0) << "the 50 oldest steps were dropped";
  EXPECT_FALSE(UndoStep(board_));
  EXPECT_TRUE(BoardModified(board_)) << "the loaded state can no longer be reached";
}

TEST_F(HistoryTest, KeepsNoMoreThanItsBytes) {
  Point* a = MakePoint(0, 0);
  Point* b = MakePoint(1, 1);
  // Steps of 20,000 moves that do not merge (two points in turn): 1.3 MB each.
  for (int step = 0; step < 60; ++step) {
    BeginStep(board_);
    for (int i = 0; i < 10000; ++i) {
      MovePoint(board_, a, step * 10000 + i, 0);
      MovePoint(board_, b, step * 10000 + i, 1);
    }
    EndStep();
  }
  // Sixty steps of 1.3 MB come to about 78 MB, so here the bound on bytes drops steps long before
  // their number matters. The two checks on the count are loose on purpose: the exact number
  // depends on the size of a record.
  EXPECT_LE(HistoryBytes(board_), kHistoryMaxBytes);
  EXPECT_LT(HistorySteps(board_), 60u);
  EXPECT_GT(HistorySteps(board_), 10u);
  while (UndoStep(board_)) {
  }
  // If step k is the oldest one kept, undoing everything leaves a where step k - 1 put it, at k *
  // 10000 - 1. Only a history that still held step 0 would bring it back to 0.
  EXPECT_NE(a->x, 0.0) << "the oldest steps are gone";
}

TEST_F(HistoryTest, ModifiedFollowsStepsSavesAndUndo) {
  Point* p = MakePoint(0, 0);
  EXPECT_FALSE(BoardModified(board_)) << "records made before any step are the loaded state";
  MoveStep(p, 1);
  EXPECT_TRUE(BoardModified(board_));
  // From here on the state with x = 1 is the unmodified one. Undoing the step to 2 returns to it,
  // and undoing one more goes behind it, which counts as modified although the board is then as it
  // was first made.
  MarkBoardSaved(board_);
  EXPECT_FALSE(BoardModified(board_));
  MoveStep(p, 2);
  EXPECT_TRUE(BoardModified(board_));
  ASSERT_TRUE(UndoStep(board_));
  EXPECT_FALSE(BoardModified(board_)) << "back where the file is";
  ASSERT_TRUE(UndoStep(board_));
  EXPECT_TRUE(BoardModified(board_));
  ASSERT_TRUE(RedoStep(board_));
  EXPECT_FALSE(BoardModified(board_));
  // The step to x = 2 is still waiting to be redone here, so the empty step could wrongly drop it.
  BeginStep(board_);
  EndStep();
  EXPECT_FALSE(BoardModified(board_)) << "a step that changed nothing is no step";
  EXPECT_TRUE(CanRedo(board_)) << "and it drops nothing";
}

TEST_F(HistoryTest, AChangeOutsideAnyStepEndsTheHistory) {
  Point* p = MakePoint(0, 0);
  MoveStep(p, 1);
  ASSERT_TRUE(CanUndo(board_));
  MakePoint(5, 5);  // no step is open: the history no longer matches the board
  EXPECT_FALSE(CanUndo(board_));
  EXPECT_TRUE(BoardModified(board_));
  const char* what = nullptr;
  EXPECT_TRUE(HistoryConsistent(board_, &what)) << what;
}

// Undoing the delete has to take the size of the point from the heap again. When that does not
// fit, the undo must refuse as a whole: it returns false, the board stays as it was and the step
// can be tried again later.
TEST_F(HistoryTest, AnUndoTheHeapCannotHoldChangesNothing) {
  Point* p = MakePoint(0, 0);
  BeginStep(board_);
  DeletePoint(p, board_);
  EndStep();
  while (HeapCanTake(8)) HeapTake(8);
  const std::string before = Dump();
  EXPECT_FALSE(UndoStep(board_));
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(CanUndo(board_));
  // Gives back 48 bytes in the same units of eight they were taken in, which is enough for the
  // point to return.
  for (int i = 0; i < 6; ++i) HeapGive(8);
  EXPECT_TRUE(UndoStep(board_));
  EXPECT_EQ(board_->pointCount, 1);
}

// Each operation in a step of its own, undone and redone: the board before
// and after, exactly.
TEST_F(HistoryTest, GroupsNamesAndOutlinesComeBack) {
  // Everything up to the table is made with no step open and forms the base state of each case.
  // NewGroup puts a new group first among its siblings, so the top level reads other, group_, and
  // inner is the only child of group_.
  Group* inner = nullptr;
  NewGroup(inner, board_, group_);
  Group* other = nullptr;
  NewGroup(other, board_, nullptr);
  group_->name.Set("Horni");
  other->name.Set("Dolni");
  group_->flags = Expanded;
  Point* p = MakePoint(3, 4);
  Outline* o = nullptr;
  NewOutline(o, board_, inner);
  OutlineVertex* v = nullptr;
  NewOutlineVertex(v, o, 1, 2);
  NewOutlineVertex(v, o, 3, 4);
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers. They get the
    // records as arguments because the pointers change from one case to the next.
    void (*change)(Board* b, Group* group, Group* inner, Group* other, Point* p, Outline* o);
  } cases[] = {
      {"rename the board",
       [](Board* b, Group*, Group*, Group*, Point*, Outline*) { RenameBoard(b, "DESKA"); }},
      {"rename a group", [](Board* b, Group*, Group* inner, Group*, Point*,
                            Outline*) { RenameGroup(b, inner, "Vnitrni"); }},
      {"move a point into another group", [](Board* b, Group*, Group*, Group* other, Point* p,
                                             Outline*) { SetPointGroup(b, p, other); }},
      {"a new nested group",
       [](Board* b, Group*, Group* inner, Group*, Point*, Outline*) {
         Group* g = nullptr;
         NewGroup(g, b, inner);
         RenameGroup(b, g, "Nova");
       }},
      {"a new group after a sibling",
       [](Board* b, Group*, Group*, Group* other, Point*, Outline*) {
         Group* g = nullptr;
         // A null parent means the top level, so the new group lands between other and group_.
         NewGroupAfter(g, b, nullptr, other);
         RenameGroup(b, g, "Mezi");
       }},
      {"delete an empty group",
       [](Board* b, Group*, Group*, Group* other, Point* p, Outline*) {
         // Two kinds of change in one step: the point is left without a group and other is
         // deleted. A single undo has to reverse both.
         SetPointGroup(b, p, nullptr);
         DeleteGroup(b, other);
       }},
      {"a new outline of three vertices",
       [](Board* b, Group* group, Group*, Group*, Point*, Outline*) {
         Outline* made = nullptr;
         NewOutline(made, b, group);
         for (int i = 0; i < 3; ++i) {
           OutlineVertex* vertex = nullptr;
           NewOutlineVertex(vertex, made, i, -i);
         }
       }},
      {"delete a vertex", [](Board* b, Group*, Group*, Group*, Point*,
                             Outline* o) { DeleteOutlineVertex(b, o->vertices->next); }},
      {"delete an outline",
       [](Board* b, Group*, Group*, Group*, Point*, Outline* o) { DeleteOutline(b, o); }},
  };
  for (const Case& c : cases) {
    const std::string before = Dump();
    BeginStep(board_);
    c.change(board_, group_, inner, other, p, o);
    EndStep();
    const std::string after = Dump();
    // A change that Dump does not show would let the comparisons below pass whatever undo did, so
    // the case stops here.
    ASSERT_NE(after, before) << c.what;
    ASSERT_TRUE(UndoStep(board_)) << c.what;
    EXPECT_EQ(Dump(), before) << c.what;
    // The records were made again: find them anew for the next case.
    ASSERT_TRUE(RedoStep(board_)) << c.what;
    EXPECT_EQ(Dump(), after) << c.what;
    ASSERT_TRUE(UndoStep(board_)) << c.what;
    const char* what = nullptr;
    EXPECT_TRUE(HistoryConsistent(board_, &what)) << c.what << ": " << what;
    // These lookups rely on the order of the base state, which holds because each case ends with
    // an undo. A case that left its change in place would make them find the wrong records.
    group_ = board_->groups->next;  // the first top-level group, made first
    inner = group_->children;
    other = board_->groups;
    p = board_->points;
    o = board_->outlines;
  }
}

TEST_F(HistoryTest, NewGroupAfterStandsJustAfterItsSibling) {
  Group* a = nullptr;
  Group* b = nullptr;
  NewGroup(a, board_, group_);
  NewGroup(b, board_, group_);  // children: b, a
  Group* mid = nullptr;
  // The children go from b, a to b, mid, a, and then to b, mid, a, last. This covers an insertion
  // between two siblings and one at the end, where there is no next sibling to link back.
  NewGroupAfter(mid, board_, group_, b);
  Group* last = nullptr;
  NewGroupAfter(last, board_, group_, a);
  EXPECT_EQ(group_->children, b);
  EXPECT_EQ(b->next, mid);
  EXPECT_EQ(mid->prev, b);
  EXPECT_EQ(mid->next, a);
  EXPECT_EQ(a->next, last);
  EXPECT_EQ(last->prev, a);
  EXPECT_EQ(last->next, nullptr);
  EXPECT_EQ(mid->parent, group_);
  EXPECT_EQ(mid->board, board_);
  // Starts out non-null, so the check proves that a call without a board sets the pointer to null
  // and does not just leave it alone.
  Group* none = mid;
  NewGroupAfter(none, nullptr, nullptr, nullptr);
  EXPECT_EQ(none, nullptr);
}

// An outline drawn vertex by vertex, with a vertex taken back, then dropped.
TEST_F(HistoryTest, AbandonStepLeavesTheBoardAsTheStepFoundIt) {
  Point* p = MakePoint(0, 0);
  MoveStep(p, 1);
  MoveStep(p, 2);
  // Leaves one step to undo and one to redo, so the test can see that abandoning a step loses
  // neither.
  ASSERT_TRUE(UndoStep(board_));
  const std::string before = Dump();
  const std::int32_t heap = HeapFree();
  const std::uint64_t state = BoardState(board_);
  BeginStep(board_);
  Outline* o = nullptr;
  NewOutline(o, board_, group_);
  OutlineVertex* v = nullptr;
  NewOutlineVertex(v, o, 1, 1);
  NewOutlineVertex(v, o, 2, 2);
  // This vertex is both made and deleted within the step, so abandoning must also cope with a
  // record that the board did not hold before and no longer holds now.
  DeleteOutlineVertex(board_, o->vertices);
  NewOutlineVertex(v, o, 3, 3);
  RenameGroup(board_, group_, "Jina");
  ASSERT_TRUE(StepOpenOn(board_));
  AbandonStep();
  EXPECT_FALSE(StepOpenOn(board_));
  EXPECT_EQ(Dump(), before);
  // The outline and its remaining vertices must give back exactly what they took.
  EXPECT_EQ(HeapFree(), heap);
  EXPECT_EQ(BoardState(board_), state);
  EXPECT_TRUE(CanRedo(board_)) << "what could be redone stays";
  const char* what = nullptr;
  EXPECT_TRUE(HistoryConsistent(board_, &what)) << what;
  ASSERT_TRUE(RedoStep(board_));
  EXPECT_EQ(p->x, 2.0);
  AbandonStep();  // none open: nothing
  EXPECT_EQ(p->x, 2.0);
  EXPECT_TRUE(CanUndo(board_));
}

// currentGroup never names a freed group: a replay that frees it makes the
// nearest enclosing group that stays current, else the first top-level one.
TEST_F(HistoryTest, CurrentGroupFollowsUndoAndRedo) {
  currentBoard = board_;
  Group* top = nullptr;
  NewGroup(top, board_, nullptr);  // groups: top, group_
  BeginStep(board_);
  Group* inner = nullptr;
  NewGroup(inner, board_, group_);
  Group* innermost = nullptr;
  NewGroup(innermost, board_, inner);
  EndStep();
  currentGroup = innermost;
  // The undo frees both innermost and inner, so the search has to climb two levels to reach a
  // group that stays.
  ASSERT_TRUE(UndoStep(board_));
  EXPECT_EQ(currentGroup, group_) << "the enclosing group that stays";
  ASSERT_TRUE(RedoStep(board_));
  // Redo makes the two groups again but does not move currentGroup back into them.
  EXPECT_EQ(currentGroup, group_);

  BeginStep(board_);
  Group* lone = nullptr;
  NewGroupAfter(lone, board_, nullptr, group_);
  EndStep();
  // No group encloses lone, so the fallback is the head of the top-level list. That is top, since
  // it was made after group_ and stands before it.
  currentGroup = lone;
  ASSERT_TRUE(UndoStep(board_));
  EXPECT_EQ(currentGroup, board_->groups) << "a top-level group: the first one";
  EXPECT_EQ(currentGroup, top);

  // A group freed by the step and made again by its undo is still current
  // when it was current before; one that was current stays so.
  inner = group_->children;
  BeginStep(board_);
  DeleteGroup(board_, inner->children);
  EndStep();
  currentGroup = inner;
  ASSERT_TRUE(UndoStep(board_));
  EXPECT_EQ(currentGroup, inner);
  // The undo has just made this group again, so its pointer must be read from the tree. The redo
  // then frees it while it is current.
  currentGroup = inner->children;
  ASSERT_TRUE(RedoStep(board_));
  EXPECT_EQ(currentGroup, inner) << "redo of the delete: its parent";

  // Another board's replay leaves currentGroup alone.
  Board* other = nullptr;
  NewBoard(other);
  BeginStep(other);
  Group* elsewhere = nullptr;
  NewGroup(elsewhere, other, nullptr);
  EndStep();
  // This undo frees a group too, but one of another board, so nothing about currentGroup may
  // change.
  ASSERT_TRUE(UndoStep(other));
  EXPECT_EQ(currentGroup, inner);
  currentGroup = nullptr;
  ASSERT_TRUE(UndoStep(board_));
  EXPECT_EQ(currentGroup, nullptr) << "no current group stays none";
}

// Only records that stand on the board count towards the heap figure: after the undo it is back at
// its start, although the step can still be redone.
TEST_F(HistoryTest, HeapAfterUndoIsTheHeapOfTheBoardAsItStands) {
  Point* a = MakePoint(0, 0);
  Point* b = MakePoint(1, 0);
  const std::int32_t start = HeapFree();
  BeginStep(board_);
  Connection* c = nullptr;
  NewConnection(c, board_, a, b);
  EndStep();
  const std::int32_t withConnection = HeapFree();
  ASSERT_TRUE(UndoStep(board_));
  EXPECT_EQ(HeapFree(), start);
  ASSERT_TRUE(RedoStep(board_));
  EXPECT_EQ(HeapFree(), withConnection);
  // The connection holds one count on each of its ends. The undo has to release them and the redo
  // to take them again, so a count of 0 or 2 would mean that one of the two was missed.
  EXPECT_EQ(a->refCount, 1u);
  EXPECT_EQ(b->refCount, 1u);
}

}  // namespace
