// The group manager's N, V, J and Delete: where new groups go, the cursor
// and the window after a change, renaming, and removing only what holds
// nothing; each change is one step of the undo history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "groups/group_manager.h"
#include "model/create.h"
#include "model/history.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/heap.h"
#include "platform/text_screen.h"
#include "render/list_line.h"
#include "render/status_bar.h"

namespace {

using namespace dialog_test;

int bells = 0;
void CountBell() { ++bells; }

constexpr std::uint8_t kDelete = 0x53;

struct Row {
  int colour;
  std::string text;
};

class GroupEditsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    bells = 0;
    SetBellHook(CountBell);
    NewBoard(board);
    currentBoard = board;
  }

  Group* AddGroup(const std::string& name, Group* parent = nullptr) {
    Group* g = nullptr;
    NewGroup(g, board, parent);
    g->name.Set(name);
    return g;
  }
  Point* AddPoint(Group* group) {
    Point* p = nullptr;
    NewPoint(p, board, group, 1, 2, 0);
    return p;
  }

  static Pixels RowsReference(const std::vector<Row>& rows) {
    return Reference([&] {
      for (std::size_t r = 0; r < rows.size(); ++r) {
        DrawListLine(static_cast<int>(r), static_cast<std::uint8_t>(rows[r].colour), rows[r].text);
      }
    });
  }

  // Runs the manager with the keys already pushed; returns the drawing area
  // once they are done, and closes with `closing`.
  Pixels Run(std::uint8_t closing = kEsc) {
    PollSteps steps;
    Pixels shown;
    steps.Then([&] {
      shown = Snapshot();
      PushKey(closing);
    });
    GroupManager(board);
    EXPECT_TRUE(steps.AllRun());
    EXPECT_EQ(steps.overruns(), 0);
    return shown;
  }

  // The tree in display order of every group, "name(child child)".
  std::string Tree() const {
    std::string out;
    for (const Group* g = board->groups; g != nullptr;) {
      out += g->name.Str();
      if (g->children != nullptr) {
        out += "(";
        g = g->children;
        continue;
      }
      while (g != nullptr && g->next == nullptr) {
        g = g->parent;
        if (g != nullptr) out += ")";
      }
      if (g != nullptr) {
        out += " ";
        g = g->next;
      }
    }
    return out;
  }

  Board* board = nullptr;
};

TEST_F(GroupEditsTest, NewGroupGoesRightAfterTheCursorAmongItsSiblings) {
  Group* b = AddGroup("B");
  Group* a = AddGroup("A");
  AddGroup("a2", a);
  Group* a1 = AddGroup("a1", a);
  a->flags = Expanded;
  PushScan(kDown);  // onto a1
  PushKey('n');
  const Pixels shown = Run(kEnter);
  EXPECT_EQ(Tree(), "A(a1 Nova skupina a2) B");
  Group* made = a1->next;
  EXPECT_EQ(made->parent, a);
  EXPECT_EQ(currentGroup, made) << "the cursor stood on the new group";
  EXPECT_EQ(
      AreaDiff(
          shown,
          RowsReference(
              {{2, "  -A"}, {7, "    a1"}, {15, "    Nova skupina"}, {7, "    a2"}, {4, "   B"}})),
      "");
  EXPECT_EQ(b->prev, a);
  ASSERT_TRUE(UndoStep(board)) << "one step";
  EXPECT_EQ(Tree(), "A(a1 a2) B");
  EXPECT_EQ(currentGroup, a) << "the enclosing group that stays";
  EXPECT_FALSE(CanUndo(board));
}

TEST_F(GroupEditsTest, NewChildIsTheFirstChildAndItsParentOpens) {
  Group* b = AddGroup("B");
  AddGroup("b1", b);
  Group* a = AddGroup("A");
  PushScan(kDown);  // onto B, collapsed with a child
  PushKey('V');
  const Pixels shown = Run(kEnter);
  EXPECT_EQ(Tree(), "A B(Nova skupina b1)");
  EXPECT_NE(b->flags & Expanded, 0);
  EXPECT_EQ(currentGroup, b->children);
  EXPECT_EQ(
      AreaDiff(shown,
               RowsReference({{2, "   A"}, {7, "  -B"}, {15, "    Nova skupina"}, {4, "    b1"}})),
      "");
  EXPECT_EQ(a->next, b);
}

// N and V on a board without groups both make a top-level group; the
// message goes and Enter chooses the group.
TEST_F(GroupEditsTest, ABoardWithoutGroupsGetsATopLevelOne) {
  for (std::uint8_t key : {std::uint8_t{'N'}, std::uint8_t{'v'}}) {
    SCOPED_TRACE(std::string(1, static_cast<char>(key)));
    FreeAllBoardsQuietly();
    NewBoard(board);
    currentBoard = board;
    bells = 0;
    PushKey(key);
    const Pixels shown = Run(kEnter);
    EXPECT_EQ(bells, 1) << "the bell of a board without groups, at the opening";
    EXPECT_EQ(Tree(), "Nova skupina");
    EXPECT_EQ(currentGroup, board->groups);
    EXPECT_EQ(AreaDiff(shown, RowsReference({{10, "   Nova skupina"}})), "");
  }
}

// Adding on the last row of a full window scrolls it just enough to show
// the new group on the last row.
TEST_F(GroupEditsTest, ANewGroupBelowTheWindowScrollsItIntoView) {
  for (int i = 15; i >= 1; --i) AddGroup("G" + std::to_string(i));
  for (int i = 0; i < 10; ++i) PushScan(kDown);  // onto G11, the last row
  PushKey('n');
  const Pixels shown = Run();
  std::vector<Row> rows;
  for (int i = 2; i <= 11; ++i) rows.push_back({i == 2 ? 2 : 7, "   G" + std::to_string(i)});
  rows.push_back({12, "   Nova skupina"});
  EXPECT_EQ(AreaDiff(shown, RowsReference(rows)), "");
}

TEST_F(GroupEditsTest, RenameKeepsTheCharactersAFileKeeps) {
  AddGroup("B");
  Group* a = AddGroup("A");
  PushKey('j');
  PushText("\blfa_ 1");
  PushKey(kEnter);
  const Pixels shown = Run();
  EXPECT_EQ(a->name.Str(), "lfa 1");
  EXPECT_EQ(AreaDiff(shown, RowsReference({{10, "   lfa 1"}, {4, "   B"}})), "")
      << "the rows drawn again on a clear area";
  ASSERT_TRUE(UndoStep(board));
  EXPECT_EQ(a->name.Str(), "A");

  // Esc, or an emptied name, changes nothing and makes no step.
  PushText("J\b\bX");
  PushKey(kEsc);
  PushText("J\b");
  PushKey(kEnter);
  Run();
  EXPECT_EQ(a->name.Str(), "A");
  EXPECT_TRUE(CanRedo(board)) << "no new step dropped what could be redone";
}

TEST_F(GroupEditsTest, DeleteRefusesAGroupThatHoldsSomething) {
  struct Case {
    const char* what;
    void (*fill)(Board* board, Group* inner);
  } cases[] = {
      {"a point below",
       [](Board* b, Group* inner) {
         Point* p = nullptr;
         NewPoint(p, b, inner, 0, 0, 0);
       }},
      {"an outline with a vertex below",
       [](Board* b, Group* inner) {
         Outline* o = nullptr;
         NewOutline(o, b, inner);
         OutlineVertex* v = nullptr;
         NewOutlineVertex(v, o, 5, 5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeAllBoardsQuietly();
    NewBoard(board);
    currentBoard = board;
    Group* top = AddGroup("T");
    Group* inner = AddGroup("I", top);
    c.fill(board, inner);
    bells = 0;
    const std::int32_t heap = HeapFree();
    PushScan(kDelete);
    PollSteps steps;
    bool message = false;
    steps.Then([&] {
      const Pixels saved = Snapshot();
      ShowMessage("Skupina neni prazdna");
      message = RegionDiff(Snapshot(), saved, 10, 356, 630, 369).empty();
      PushKey(kEsc);
    });
    GroupManager(board);
    EXPECT_TRUE(steps.AllRun());
    EXPECT_EQ(bells, 1);
    EXPECT_TRUE(message) << "the message line says why";
    EXPECT_EQ(Tree(), "T(I)");
    EXPECT_EQ(HeapFree(), heap);
    EXPECT_FALSE(CanUndo(board));
  }
}

// An empty group goes with its empty subgroups and empty outlines, in one
// step; the cursor goes to the next row, and the current group to the parent.
TEST_F(GroupEditsTest, DeleteRemovesAnEmptySubtreeInOneStep) {
  Group* other = AddGroup("Z");
  AddPoint(other);
  Group* top = AddGroup("T");
  Group* doomed = AddGroup("D", top);
  Group* inner = AddGroup("I", doomed);
  AddGroup("J", doomed);
  Outline* o = nullptr;
  NewOutline(o, board, inner);       // no vertices
  Group* kept = AddGroup("K", top);  // top's children: K, D
  top->flags = Expanded;
  currentGroup = inner;
  const std::int32_t heapBefore = HeapFree();
  PushScan(kDown);
  PushScan(kDown);  // onto D
  PushScan(kDelete);
  const Pixels shown = Run();
  EXPECT_EQ(Tree(), "T(K) Z");
  EXPECT_EQ(currentGroup, top) << "the removed group's parent";
  EXPECT_EQ(board->outlines, nullptr);
  EXPECT_EQ(HeapFree(), heapBefore + 3 * 104 + 32);
  EXPECT_EQ(AreaDiff(shown, RowsReference({{2, "  -T"}, {7, "    K"}, {12, "   Z"}})), "")
      << "the cursor on the next visible group";
  EXPECT_EQ(kept->next, nullptr);
  ASSERT_TRUE(UndoStep(board));
  EXPECT_EQ(Tree(), "T(K D(J I)) Z");
  EXPECT_EQ(HeapFree(), heapBefore);
  ASSERT_NE(board->outlines, nullptr);
  EXPECT_EQ(board->outlines->group, top->children->next->children->next);
  EXPECT_FALSE(CanUndo(board));
}

TEST_F(GroupEditsTest, DeleteMovesTheCursorBackAndCurrentGroupToTheFirst) {
  Group* last = AddGroup("L");
  AddGroup("F");
  currentGroup = last;
  PushScan(kDown);
  PushScan(kDelete);  // the last row: the cursor goes to the one before
  const Pixels shown = Run();
  EXPECT_EQ(Tree(), "F");
  EXPECT_EQ(currentGroup, board->groups) << "a top-level group: the first one";
  EXPECT_EQ(AreaDiff(shown, RowsReference({{10, "   F"}})), "");

  PushScan(kDelete);  // the only group: none current, the board's message
  const Pixels empty = Run(kEnter);
  EXPECT_EQ(Tree(), "");
  EXPECT_EQ(currentGroup, nullptr);
  EXPECT_EQ(AreaDiff(empty, Reference([] {
                       DrawListLine(1, 7, "V aktualnim cuprexu nejsou zadne skupiny");
                     })),
            "");
}

}  // namespace
