// The group manager: rows, colours, the window and its scrolling, expanding
// and collapsing, choosing; deep trees from files; new groups, new names and
// removing groups that hold nothing, each one step of the undo history.
#include "groups/group_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "dialogs/file_chooser.h"
#include "groups/group_tree.h"
#include "groups/group_window.h"
#include "model/create.h"
#include "model/history.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/text_screen.h"
#include "render/list_line.h"
#include "render/status_bar.h"

namespace {

using namespace dialog_test;

int bells = 0;
void CountBell() { ++bells; }

struct Row {
  int colour;
  std::string text;
};

class GroupManagerTest : public DialogTest {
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

  // Top-level groups made in order, so that the last made is shown first.
  std::vector<Group*> AddTopLevel(int count) {
    std::vector<Group*> made;
    for (int i = 1; i <= count; ++i) made.push_back(AddGroup("G" + std::to_string(i)));
    return made;
  }

  static Pixels RowsReference(const std::vector<Row>& rows) {
    return Reference([&] {
      for (std::size_t r = 0; r < rows.size(); ++r) {
        DrawListLine(static_cast<int>(r), static_cast<std::uint8_t>(rows[r].colour), rows[r].text);
      }
    });
  }

  // Runs the manager; `steps` run while it polls, the keys end it.
  void Run(PollSteps& steps, std::uint8_t closingKey = kEsc) {
    steps.Then([closingKey] { PushKey(closingKey); });
    GroupManager(board);
    EXPECT_TRUE(steps.AllRun());
    EXPECT_EQ(steps.overruns(), 0);
  }

  Board* board = nullptr;
};

TEST_F(GroupManagerTest, StartUpBoardShowsOneLightGreenRow) {
  Group* g = AddGroup("Nova skupina");
  currentGroup = g;
  PollSteps steps;
  Pixels shown;
  steps.Then([&] { shown = Snapshot(); });
  Run(steps);
  EXPECT_EQ(AreaDiff(shown, RowsReference({{10, "   Nova skupina"}})), "");
  EXPECT_EQ(RowColours(shown, 0), (1u << 0) | (1u << 10));
  EXPECT_EQ(bells, 0);
  EXPECT_EQ(g->depth, 1u);
}

TEST_F(GroupManagerTest, FiveTopLevelGroupsNewestFirstWithTheirColours) {
  AddTopLevel(5);
  PollSteps steps;
  Pixels shown;
  steps.Then([&] { shown = Snapshot(); });
  Run(steps);
  // First row green (+8 under the cursor), last red, the others light grey.
  EXPECT_EQ(
      AreaDiff(shown, RowsReference(
                          {{10, "   G5"}, {7, "   G4"}, {7, "   G3"}, {7, "   G2"}, {4, "   G1"}})),
      "");
}

TEST_F(GroupManagerTest, ColourPrecedenceAndCursorBrightening) {
  std::vector<Group*> g = AddTopLevel(4);  // shown G4, G3, G2, G1
  g[3]->flags = Flagged | Marked;          // top, flagged wins over green
  g[2]->flags = Marked;                    // blue
  g[0]->flags = Marked;                    // bottom, red wins over blue
  PollSteps steps;
  Pixels first;
  Pixels second;
  steps.Then([&] {
    first = Snapshot();
    PushScan(kDown);
  });
  steps.Then([&] { second = Snapshot(); });
  Run(steps);
  EXPECT_EQ(
      AreaDiff(first, RowsReference({{14, "   G4"}, {1, "   G3"}, {7, "   G2"}, {4, "   G1"}})),
      "");
  EXPECT_EQ(
      AreaDiff(second, RowsReference({{6, "   G4"}, {9, "   G3"}, {7, "   G2"}, {4, "   G1"}})),
      "");
}

TEST_F(GroupManagerTest, EleventhDownScrollsByOneGroup) {
  AddTopLevel(15);  // shown G15 .. G1
  PollSteps steps;
  Pixels afterTen;
  Pixels afterEleven;
  steps.Then([&] {
    for (int i = 0; i < 10; ++i) PushScan(kDown);
  });
  steps.Then([&] {
    afterTen = Snapshot();
    PushScan(kDown);
  });
  steps.Then([&] { afterEleven = Snapshot(); });
  Run(steps);

  std::vector<Row> rows;
  for (int r = 0; r < 11; ++r) rows.push_back({r == 0 ? 2 : 7, "   G" + std::to_string(15 - r)});
  rows[10].colour = 4 + 8;  // bottom, under the cursor
  EXPECT_EQ(AreaDiff(afterTen, RowsReference(rows)), "");

  rows.clear();
  for (int r = 0; r < 11; ++r) rows.push_back({r == 0 ? 2 : 7, "   G" + std::to_string(14 - r)});
  rows[10].colour = 4 + 8;
  EXPECT_EQ(AreaDiff(afterEleven, RowsReference(rows)), "");
}

TEST_F(GroupManagerTest, UpOnFirstAndDownOnLastChangeNothing) {
  AddTopLevel(3);
  PollSteps steps;
  Pixels before;
  Pixels afterUp;
  Pixels afterDown;
  // A stray pixel in the area shows whether the area was cleared again.
  steps.Then([&] {
    SetFillStyle(SolidFill, 5);
    Bar(600, 300, 600, 300);
    before = Snapshot();
    PushScan(kUp);
  });
  steps.Then([&] {
    afterUp = Snapshot();
    PushScan(kDown);
    PushScan(kDown);
  });
  steps.Then([&] {
    PushScan(kDown);  // on the last group
  });
  steps.Then([&] { afterDown = Snapshot(); });
  Run(steps);
  EXPECT_EQ(AreaDiff(afterUp, before), "");
  EXPECT_EQ(GetPixel(600, 300), 0);  // the closing clear
  EXPECT_EQ(afterDown[300 * kScreenWidth + 600], 5);
  EXPECT_EQ(AreaDiff(afterDown, Reference([&] {
                       SetFillStyle(SolidFill, 5);
                       Bar(600, 300, 600, 300);
                       DrawListLine(0, 2, "   G3");
                       DrawListLine(1, 7, "   G2");
                       DrawListLine(2, 12, "   G1");
                     })),
            "");
}

TEST_F(GroupManagerTest, ExpandAndCollapseKeepDescendantsFlags) {
  Group* a = AddGroup("A");
  Group* b = AddGroup("B", a);
  Group* c = AddGroup("C", b);
  Group* leaf = AddGroup("L", a);  // a's first child, shown before B
  b->flags = Expanded;
  PollSteps steps;
  std::vector<Pixels> shots;
  const auto shotThen = [&](std::uint8_t scan) {
    steps.Then([&, scan] {
      shots.push_back(Snapshot());
      PushScan(scan);
    });
  };
  shotThen(kRight);  // expand A
  shotThen(kRight);  // already expanded: nothing
  shotThen(kLeft);   // collapse A
  shotThen(kLeft);   // already collapsed: nothing
  shotThen(kRight);  // expand A again: B is still expanded
  steps.Then([&] { shots.push_back(Snapshot()); });
  Run(steps);
  ASSERT_EQ(shots.size(), 6u);

  const Pixels collapsed = RowsReference({{10, "  +A"}});
  const Pixels expanded = RowsReference({{10, "  -A"}, {7, "    L"}, {7, "   -B"}, {4, "     C"}});
  EXPECT_EQ(AreaDiff(shots[0], collapsed), "");
  EXPECT_EQ(AreaDiff(shots[1], expanded), "");
  EXPECT_EQ(AreaDiff(shots[2], expanded), "");
  EXPECT_EQ(AreaDiff(shots[3], collapsed), "");
  EXPECT_EQ(AreaDiff(shots[4], collapsed), "");
  EXPECT_EQ(AreaDiff(shots[5], expanded), "");
  EXPECT_EQ(b->flags, Expanded);
  EXPECT_EQ(c->depth, 3u);
  EXPECT_EQ(leaf->depth, 2u);
}

TEST_F(GroupManagerTest, RightOnAGroupWithoutChildrenDoesNotClear) {
  AddTopLevel(2);
  PollSteps steps;
  steps.Then([&] {
    SetFillStyle(SolidFill, 5);
    Bar(600, 300, 600, 300);
    PushScan(kRight);
  });
  bool strayKept = false;
  steps.Then([&] { strayKept = GetPixel(600, 300) == 5; });
  Run(steps);
  EXPECT_TRUE(strayKept);
}

TEST_F(GroupManagerTest, EnterChoosesANestedGroup) {
  Group* top = AddGroup("Top");
  Group* inner = AddGroup("Inner", top);
  currentGroup = top;
  PushScan(kRight);
  PushScan(kDown);
  PushKey(kEnter);
  GroupManager(board);
  EXPECT_EQ(currentGroup, inner);
  EXPECT_EQ(inner->depth, 2u);
  // The area is left clear for the menu's redraw.
  EXPECT_EQ(AreaDiff(Snapshot(), Reference([] {})), "");
}

TEST_F(GroupManagerTest, EscChoosesNothingButKeepsMarksAndFlags) {
  std::vector<Group*> g = AddTopLevel(3);
  currentGroup = g[0];
  PushKey(' ');       // mark G3
  PushScan(kDown);    // to G2
  PushScan(kInsert);  // flag G2
  PushText("HPMKR");  // the arrows' and Insert's codes as characters do nothing
  PushKey(kEsc);
  GroupManager(board);
  EXPECT_EQ(currentGroup, g[0]);
  EXPECT_EQ(g[2]->flags, Marked);
  EXPECT_EQ(g[1]->flags, Flagged);
  EXPECT_EQ(g[0]->flags, 0);
}

TEST_F(GroupManagerTest, CursorStartsOnFirstGroupWhateverTheCurrentGroup) {
  std::vector<Group*> g = AddTopLevel(3);
  currentGroup = g[0];  // the last one shown
  PushKey(kEnter);
  GroupManager(board);
  EXPECT_EQ(currentGroup, g[2]);
}

TEST_F(GroupManagerTest, BoardWithoutGroupsRingsAndShowsTheMessage) {
  for (Board* b : {board, static_cast<Board*>(nullptr)}) {
    bells = 0;
    currentGroup = nullptr;
    PollSteps steps;
    Pixels shown;
    steps.Then([&] {
      shown = Snapshot();
      PushScan(kDown);
      PushScan(kRight);
      PushKey(' ');
      PushScan(kInsert);
    });
    steps.Then([] { PushKey(kEnter); });
    GroupManager(b);
    EXPECT_TRUE(steps.AllRun());
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(currentGroup, nullptr);
    EXPECT_EQ(AreaDiff(shown, Reference([] {
                         DrawListLine(1, 7, "V aktualnim cuprexu nejsou zadne skupiny");
                       })),
              "");
  }
}

// A collapse near the end leaves a short window; the next Down refills it
// from the bottom, which moves its top: the rows must be drawn afresh.
TEST_F(GroupManagerTest, RefilledWindowIsDrawnOnAClearArea) {
  Group* p = AddGroup("P");
  for (int i = 10; i >= 1; --i) AddGroup("c" + std::to_string(i), p);
  for (int i = 5; i >= 1; --i) AddGroup("A" + std::to_string(i));
  p->flags = Expanded;  // shown: A1..A5, P, c1..c10
  for (int i = 0; i < 15; ++i) PushScan(kDown);
  for (int i = 0; i < 10; ++i) PushScan(kUp);  // cursor back on P, the top row
  PushScan(kLeft);
  PushScan(kDown);
  PollSteps steps;
  Pixels shown;
  steps.Then([&] { shown = Snapshot(); });
  Run(steps, kEnter);
  EXPECT_EQ(currentGroup, p);
  EXPECT_EQ(AreaDiff(shown, RowsReference({{2, "   A1"},
                                           {7, "   A2"},
                                           {7, "   A3"},
                                           {7, "   A4"},
                                           {7, "   A5"},
                                           {12, "  +P"}})),
            "");
}

// ---------------------------------------------------------------- deep trees

class DeepTreeTest : public GroupManagerTest {
 protected:
  static constexpr int kDepth = 100000;

  // A chain of kDepth groups under the first top-level group, all expanded,
  // and a second top-level group after it.
  void SetUp() override {
    GroupManagerTest::SetUp();
    after = AddGroup("After");
    Group* parent = nullptr;
    for (int i = 0; i < kDepth; ++i) {
      Group* g = AddGroup("D" + std::to_string(i + 1), parent);
      g->flags = Expanded;
      if (parent == nullptr) top = g;
      parent = g;
    }
    deepest = parent;
  }

  Group* top = nullptr;
  Group* after = nullptr;
  Group* deepest = nullptr;
};

TEST_F(DeepTreeTest, DepthsAndStepsWithoutRecursion) {
  SetGroupDepths(board);
  EXPECT_EQ(top->depth, 1u);
  EXPECT_EQ(after->depth, 1u);
  EXPECT_EQ(deepest->depth, static_cast<std::uint32_t>(kDepth));

  Group* g = after;
  EXPECT_TRUE(StepUp(g));  // down to the last visible of the chain
  EXPECT_EQ(g, deepest);
  EXPECT_TRUE(StepDown(g));  // up through every ancestor
  EXPECT_EQ(g, after);
  EXPECT_FALSE(StepDown(g));
  EXPECT_EQ(g, after);

  // A deep row is built only as far as the area reaches.
  const std::string text = GroupRowText(deepest);
  EXPECT_LE(text.size(), 76u);
  EXPECT_EQ(text.find_first_not_of(' '), std::string::npos);
}

TEST_F(DeepTreeTest, ManagerOpensAndScrollsADeepTree) {
  for (int i = 0; i < 15; ++i) PushScan(kDown);
  PollSteps steps;
  Pixels shown;
  steps.Then([&] { shown = Snapshot(); });
  Run(steps, kEnter);
  Group* chosen = top;
  for (int i = 0; i < 15; ++i) chosen = chosen->children;
  EXPECT_EQ(currentGroup, chosen);
  std::vector<Row> rows;
  for (int r = 0; r < 11; ++r) {
    const int depth = 6 + r;  // D6 on row 0 after five scrolls
    rows.push_back({r == 0 ? 2 : 7, std::string(depth + 1, ' ') + "-D" + std::to_string(depth)});
  }
  rows[10].colour = 12;
  EXPECT_EQ(AreaDiff(shown, RowsReference(rows)), "");
}

// The manager's changes of the tree: N, V, J and Delete.
class GroupEditsTest : public GroupManagerTest {
 protected:
  Point* AddPoint(Group* group) {
    Point* p = nullptr;
    NewPoint(p, board, group, 1, 2, 0);
    return p;
  }

  // Runs the manager with the keys already pushed; returns the drawing area
  // once they are done, and closes with `closing`.
  Pixels Shown(std::uint8_t closing = kEsc) {
    PollSteps steps;
    Pixels shown;
    steps.Then([&] { shown = Snapshot(); });
    Run(steps, closing);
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
};

constexpr std::uint8_t kDelete = 0x53;

TEST_F(GroupEditsTest, NewGroupGoesRightAfterTheCursorAmongItsSiblings) {
  Group* b = AddGroup("B");
  Group* a = AddGroup("A");
  AddGroup("a2", a);
  Group* a1 = AddGroup("a1", a);
  a->flags = Expanded;
  PushScan(kDown);  // onto a1
  PushKey('n');
  const Pixels shown = Shown(kEnter);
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
  const Pixels shown = Shown(kEnter);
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
    const Pixels shown = Shown(kEnter);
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
  const Pixels shown = Shown();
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
  const Pixels shown = Shown();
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
  Shown();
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
  const Pixels shown = Shown();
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
  const Pixels shown = Shown();
  EXPECT_EQ(Tree(), "F");
  EXPECT_EQ(currentGroup, board->groups) << "a top-level group: the first one";
  EXPECT_EQ(AreaDiff(shown, RowsReference({{10, "   F"}})), "");

  PushScan(kDelete);  // the only group: none current, the board's message
  const Pixels empty = Shown(kEnter);
  EXPECT_EQ(Tree(), "");
  EXPECT_EQ(currentGroup, nullptr);
  EXPECT_EQ(AreaDiff(empty, Reference([] {
                       DrawListLine(1, 7, "V aktualnim cuprexu nejsou zadne skupiny");
                     })),
            "");
}

TEST(GroupRowTextTest, LongNamesAreCutAtTheEdgeOfTheArea) {
  Group g{};
  g.name.Set(std::string(64, 'x'));
  g.depth = 20;
  const std::string text = GroupRowText(&g);
  EXPECT_EQ(text.size(), 76u);  // 20 + 8 * 76 - 1 = 627, inside x <= 630
  EXPECT_EQ(text.substr(0, 22), std::string(21, ' ') + " ");
}

}  // namespace
