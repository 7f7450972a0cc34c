// Edit commands: drawing connections with Space, dragging, Delete, Insert,
// orphan removal, dangling marks, lookup by number, the point limit.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "edit/commands.h"
#include "edit/edit_step.h"
#include "edit/hit_test.h"
#include "edit/net_marking.h"
#include "edit/state.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "program_fixture.h"
#include "render/status_bar.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "view/commands.h"
#include "view/state.h"

namespace {

// The message line's pixels.
std::vector<std::uint8_t> MessageBand() {
  std::vector<std::uint8_t> pixels;
  for (int y = 356; y <= 369; ++y)
    for (int x = 10; x <= 630; ++x) pixels.push_back(GetPixel(x, y));
  return pixels;
}

// Whether the message line shows exactly this text: drawing it again changes nothing.
bool MessageLineShows(std::string_view text) {
  // The check draws the text itself, so it leaves that text on the line even when the answer is
  // false. Asking twice for the same text would give true the second time.
  const std::vector<std::uint8_t> before = MessageBand();
  ShowMessage(text);
  return MessageBand() == before;
}

constexpr std::string_view kLimitMessage = "Cuprex uz ma 65535 bodu";

// Mouse events are only queued by the helpers; Pass runs the main loop that takes them up. At the
// start-up view a pixel maps to world units by subtracting (320,180), so (330,170) is (10,-10) and
// (400,200) is (80,20).
class EditCommandsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    FreshBoard();
  }

  // The program as at start-up with one empty board and group: the state
  // that every case starts from.
  void FreshBoard() {
    // The reset comes first and the board before the group that belongs to it. Tests that loop
    // over cases call this at the end of each round and carry no point or connection pointer over
    // it.
    ResetProgramState();
    NewBoard(currentBoard);
    NewGroup(currentGroup, currentBoard, nullptr);
  }

  // NewPoint leaves its reference alone when the board is full, so this returns null in that case.
  // Number 0 is what points drawn with the mouse get as well.
  Point* MakePoint(double x, double y, std::uint16_t number = 0) {
    Point* p = nullptr;
    NewPoint(p, currentBoard, currentGroup, x, y, number);
    return p;
  }
  // Each end gains one in refCount, so joining a point to itself adds two to it.
  Connection* Connect(Point* a, Point* b) {
    Connection* c = nullptr;
    NewConnection(c, currentBoard, a, b);
    return c;
  }
  void MoveTo(int column, int row) { MouseQueueMove(column, row); }
  void Press() { MouseQueueButton(MouseButton::Left, true); }
  void Release() { MouseQueueButton(MouseButton::Left, false); }
  // The Space key of the main loop.
  void Space() { EditSpaceKey(); }
  // One pass of the real main loop (no key is waiting).
  void Pass() { MainLoopPass(); }
  // Space at one pixel, then Space at another, each followed by passes.
  void DrawConnection(int c1, int r1, int c2, int r2) {
    // The pass after a move finds what lies under the mouse, and the pass after a Space carries
    // out the step: the first settles the anchor, the second makes the connection. Leaving one out
    // would merge steps that these tests keep apart.
    MoveTo(c1, r1);
    Pass();
    Space();
    Pass();
    MoveTo(c2, r2);
    Pass();
    Space();
    Pass();
  }
  // Head to tail, which is newest first, since new points are put at the head; expected lists are
  // written in that order.
  std::vector<Point*> Points() const {
    std::vector<Point*> all;
    for (Point* p = currentBoard->points; p != nullptr; p = p->next) all.push_back(p);
    return all;
  }
  std::vector<Connection*> Connections() const {
    std::vector<Connection*> all;
    for (Connection* c = currentBoard->connections; c != nullptr; c = c->next) all.push_back(c);
    return all;
  }
  // Links of both lists agree in both directions.
  void ExpectListsLinked() const {
    // The head must have no predecessor, and each later record must point back to the one just
    // visited. Points are also counted against pointCount.
    Point* prevPoint = nullptr;
    for (Point* p = currentBoard->points; p != nullptr; p = p->next) {
      EXPECT_EQ(p->prev, prevPoint);
      prevPoint = p;
    }
    EXPECT_EQ(Points().size(), currentBoard->pointCount);
    Connection* prevConnection = nullptr;
    for (Connection* c = currentBoard->connections; c != nullptr; c = c->next) {
      EXPECT_EQ(c->prev, prevConnection);
      prevConnection = c;
    }
  }
  // World (1000,1000) is pixel (1320,1180), far off the screen, so the filler points are never
  // picked by the mouse. They have no connections either.
  void FillBoard() {
    while (currentBoard->pointCount < kMaxPointsPerBoard) MakePoint(1000, 1000);
  }
};

// ------------------------------------------------------------ drawing with Space

struct NewConnectionCase {
  bool gridOn;
  std::uint16_t gridSize;
  double ax, ay, bx, by;  // expected ends for the pixels (330,170) and (400,200)
};

TEST_F(EditCommandsTest, SpaceTwiceOverEmptySpaceMakesTwoPointsAndAConnection) {
  // Snapping goes to the nearest multiple. With grid 16, 10 / 16 = 0.625 gives 16 and 20 / 16 =
  // 1.25 gives 16; with grid 128, 10 gives 0 and 80 / 128 = 0.625 gives 128. With the grid off,
  // the size 128 has no effect.
  const NewConnectionCase cases[] = {
      {false, 128, 10, -10, 80, 20},
      {true, 16, 16, -16, 80, 16},
      {true, 128, 0, 0, 128, 0},
  };
  for (const NewConnectionCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "grid " << k.gridOn << " size " << k.gridSize);
    gridOn = k.gridOn;
    gridSize = k.gridSize;
    // An unrelated connection away from both pixels shows that the new one goes to the head of the
    // list and borrows no existing point.
    Connection* older = Connect(MakePoint(-100, 100), MakePoint(-90, 100));
    DrawConnection(330, 170, 400, 200);
    ASSERT_EQ(currentBoard->pointCount, 4);
    ASSERT_EQ(Connections().size(), 2u);
    Connection* c = currentBoard->connections;
    EXPECT_EQ(c->next, older);
    EXPECT_EQ(c->pointA->x, k.ax);
    EXPECT_EQ(c->pointA->y, k.ay);
    EXPECT_EQ(c->pointB->x, k.bx);
    EXPECT_EQ(c->pointB->y, k.by);
    for (Point* end : {c->pointA, c->pointB}) {
      EXPECT_EQ(end->refCount, 1u);
      EXPECT_EQ(end->number, 0);
      EXPECT_EQ(end->group, currentGroup);
    }
    EXPECT_EQ(currentBoard->points, c->pointB);  // made second, so nearer the head
    EXPECT_EQ(EditState, EditMode::Idle);
    EXPECT_EQ(anchorPoint, nullptr);
    ExpectListsLinked();
    FreshBoard();
  }
}

TEST_F(EditCommandsTest, SpaceOverTwoPointsConnectsThemWithoutNewPoints) {
  Point* p = MakePoint(10, -10);
  Point* q = MakePoint(80, 20);
  // World (12,-9) and (79,22), each off its point by one unit in one direction and two in the
  // other.
  DrawConnection(332, 171, 399, 202);  // within the pick radius of each
  EXPECT_EQ(currentBoard->pointCount, 2);
  ASSERT_EQ(Connections().size(), 1u);
  EXPECT_EQ(currentBoard->connections->pointA, p);
  EXPECT_EQ(currentBoard->connections->pointB, q);
  EXPECT_EQ(p->refCount, 1u);
  EXPECT_EQ(q->refCount, 1u);
  EXPECT_EQ(p->x, 10);  // taken as they are, not moved to the cursor
}

TEST_F(EditCommandsTest, SpaceTwiceOverOnePointJoinsItToItself) {
  Point* p = MakePoint(10, -10);
  DrawConnection(330, 170, 331, 171);
  EXPECT_EQ(currentBoard->pointCount, 1);
  ASSERT_EQ(Connections().size(), 1u);
  EXPECT_EQ(currentBoard->connections->pointA, p);
  EXPECT_EQ(currentBoard->connections->pointB, p);
  EXPECT_EQ(p->refCount, 2u);
  // A connection of zero length cannot be picked, even with the mouse exactly on it.
  EXPECT_EQ(NearestConnection(currentBoard, 330, 170), nullptr);
}

TEST_F(EditCommandsTest, AnchorIsSettledOnceAndTheBandFollowsTheMouse) {
  MoveTo(330, 170);
  Pass();
  Space();
  Pass();
  Point* anchor = anchorPoint;
  ASSERT_NE(anchor, nullptr);
  MoveTo(400, 200);
  Pass();
  EXPECT_EQ(anchorPoint, anchor);
  // Later passes in the Connecting state only redraw the band; a second point here would mean that
  // the anchor was made again.
  EXPECT_EQ(currentBoard->pointCount, 1);
  EXPECT_EQ(EditState, EditMode::Connecting);
  EXPECT_EQ(GetPixel(400, 200), 15);  // the white band reaches the cursor
  // The middle of the band: halfway between (330,170) and (400,200).
  EXPECT_EQ(GetPixel(365, 185), 15);
}

TEST_F(EditCommandsTest, ThirdSpaceStartsANewConnection) {
  DrawConnection(330, 170, 400, 200);
  // The mouse still rests on the end of the first connection, so this Space takes that point as
  // the new anchor.
  Space();
  EXPECT_EQ(EditState, EditMode::Connecting);
  MoveTo(500, 100);
  Pass();
  Space();
  Pass();
  EXPECT_EQ(Connections().size(), 2u);
  // The second starts at the end of the first, which was under the mouse.
  EXPECT_EQ(currentBoard->pointCount, 3);
  EXPECT_EQ(currentBoard->connections->pointA, Connections()[1]->pointB);
}

TEST_F(EditCommandsTest, CommittingWithoutAnchorReturnsToIdle) {
  // The state is set by hand to reach a commit that has no first end. It must end the edit without
  // making a point or a connection.
  EditState = EditMode::Committing;
  EditStep();
  EXPECT_EQ(EditState, EditMode::Idle);
  EXPECT_EQ(currentBoard->pointCount, 0);
  EXPECT_EQ(currentBoard->connections, nullptr);
}

TEST_F(EditCommandsTest, NullBoardCreatesNothing) {
  // The reset alone leaves no current board. Connecting then simply waits, unlike on a full board,
  // where the edit is dropped and the limit message appears.
  ResetProgramState();
  EditState = EditMode::Connecting;
  EditStep();
  EXPECT_EQ(anchorPoint, nullptr);
  EXPECT_EQ(EditState, EditMode::Connecting);  // no band, nothing made, nothing shown
  EXPECT_FALSE(MessageLineShows(kLimitMessage));
  EditState = EditMode::Committing;
  EditStep();
  EXPECT_EQ(EditState, EditMode::Idle);
  EXPECT_EQ(BoardList, nullptr);
}

TEST_F(EditCommandsTest, IdleClearsTheAnchorAndQuitDoesNothing) {
  Point* p = MakePoint(0, 0);
  anchorPoint = p;
  // The fixture leaves the state at Idle, where a step drops whatever anchor is left over. In Quit
  // the same step must not touch anything.
  EditStep();
  EXPECT_EQ(anchorPoint, nullptr);
  anchorPoint = p;
  EditState = EditMode::Quit;
  EditStep();
  EXPECT_EQ(anchorPoint, p);
  EXPECT_EQ(EditState, EditMode::Quit);
}

TEST_F(EditCommandsTest, CancelPendingEditEndsAnythingButQuit) {
  Point* p = MakePoint(0, 0);
  for (EditMode mode : {EditMode::Connecting, EditMode::Committing, EditMode::Dragging}) {
    EditState = mode;
    anchorPoint = p;
    CancelPendingEdit();
    EXPECT_EQ(EditState, EditMode::Idle);
    EXPECT_EQ(anchorPoint, nullptr);
  }
  // Quit has to survive a cancel, or a request to leave the program would be lost.
  EditState = EditMode::Quit;
  anchorPoint = p;
  CancelPendingEdit();
  EXPECT_EQ(EditState, EditMode::Quit);
}

// ------------------------------------------------------------------- dragging

struct DragCase {
  bool gridOn;
  std::uint16_t gridSize;
  double x, y;  // where the point lands for the pixel (357, 203): world (37, 23)
};

TEST_F(EditCommandsTest, DragMovesThePointToTheSnappedMouse) {
  // The target is (37,23). Grid 16: 37 / 16 = 2.31 gives 32 and 23 / 16 = 1.44 gives 16. Grid 4:
  // 9.25 gives 36 and 5.75 gives 24. Grid 128: both are nearer to 0.
  const DragCase cases[] = {
      {false, 128, 37, 23},
      {true, 16, 32, 16},
      {true, 4, 36, 24},
      {true, 128, 0, 0},
  };
  for (const DragCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "grid " << k.gridOn << " size " << k.gridSize);
    gridOn = k.gridOn;
    gridSize = k.gridSize;
    Point* p = MakePoint(10, -10);
    Point* q = MakePoint(-50, -10);
    Connection* c = Connect(q, p);
    MoveTo(330, 170);
    // This pass makes the point the hovered one before the button goes down; the press then takes
    // it as the anchor.
    Pass();
    Press();
    Pass();
    EXPECT_EQ(EditState, EditMode::Dragging);
    EXPECT_EQ(anchorPoint, p);
    // Grabbing a point also marks the connections of its net.
    EXPECT_EQ(c->netMark, 1);
    // A stop on the way: the final position must depend only on where the mouse ends, not on the
    // path or on where the point was grabbed.
    MoveTo(351, 190);
    Pass();
    MoveTo(357, 203);
    Pass();
    EXPECT_EQ(EditState, EditMode::Dragging);
    EXPECT_EQ(p->x, k.x);
    EXPECT_EQ(p->y, k.y);
    if (k.gridOn) {
      EXPECT_EQ(std::fmod(p->x, k.gridSize), 0.0);
      EXPECT_EQ(std::fmod(p->y, k.gridSize), 0.0);
    }
    EXPECT_EQ(c->pointB, p);  // the connection follows the record
    Release();
    Pass();
    EXPECT_EQ(EditState, EditMode::Idle);
    // The other end of the connection stays where it was.
    EXPECT_EQ(q->x, -50);
    MoveTo(500, 300);
    Pass();
    EXPECT_EQ(p->x, k.x) << "no longer dragged";
    FreshBoard();
  }
}

TEST_F(EditCommandsTest, AShortClickMovesThePointOnce) {
  Point* p = MakePoint(10, -10);
  MoveTo(330, 170);
  Pass();
  // Press and release between two passes: still seen by two passes.
  Press();
  MoveTo(357, 203);
  Release();
  // The first pass starts the drag with the point still at its old place. The second one moves it
  // to the mouse at (37,23) and only then ends the drag, so even a click shorter than a pass has
  // its effect.
  Pass();
  EXPECT_EQ(EditState, EditMode::Dragging);
  EXPECT_EQ(p->x, 10);
  Pass();
  EXPECT_EQ(EditState, EditMode::Idle);
  EXPECT_EQ(p->x, 37);
  EXPECT_EQ(p->y, 23);
}

TEST_F(EditCommandsTest, ClickOnEmptySpaceClearsMarksAndDragsNothing) {
  Point* p = MakePoint(-200, -100);
  Connection* c = Connect(p, MakePoint(-150, -100));
  // The mark is set by hand, as if a net had been picked before, to see that the click removes it.
  c->netMark = 1;
  MoveTo(500, 300);
  Pass();
  Press();
  Release();
  Pass();
  // The state becomes Dragging even with no point under the mouse, so a drag step has to cope with
  // a null anchor.
  EXPECT_EQ(EditState, EditMode::Dragging);
  EXPECT_EQ(anchorPoint, nullptr);
  EXPECT_EQ(c->netMark, 0);
  Pass();
  EXPECT_EQ(EditState, EditMode::Idle);
  EXPECT_EQ(p->x, -200);
}

// ----------------------------------------------------------------- Delete key

TEST_F(EditCommandsTest, DeleteRemovesTheConnectionAndItsLonelyEnds) {
  Point* r = MakePoint(0, 50);
  Point* s = MakePoint(40, 50);
  Connection* other = Connect(r, s);
  Connect(MakePoint(0, 0), MakePoint(40, 0));
  // World (20,1), one unit beside the middle of the connection from (0,0) to (40,0).
  hoverConnection = NearestConnection(currentBoard, 340, 181);
  ASSERT_EQ(hoverConnection, currentBoard->connections);
  // The two calls belong together: deleting the connection only lowers the refCount of its ends,
  // and the second call removes those left at 0. The ends of the other connection keep theirs and
  // stay.
  DeleteConnection(hoverConnection, currentBoard);
  RemoveOrphanPoints(currentBoard);
  EXPECT_EQ(hoverConnection, nullptr);
  EXPECT_EQ(Connections(), std::vector<Connection*>{other});
  EXPECT_EQ(Points(), (std::vector<Point*>{s, r}));
  EXPECT_EQ(r->refCount, 1u);
  ExpectListsLinked();
}

TEST_F(EditCommandsTest, DeleteWithoutAConnectionStillRemovesOrphans) {
  Point* p = MakePoint(0, 0);
  MakePoint(5, 5);
  Point* q = MakePoint(10, 0);
  MakePoint(7, 7);
  Connect(p, q);
  // Nothing is hovered, so this call gets null and does nothing. The orphans sit at the head of
  // the list and between the two connected points, which tests both kinds of unlinking.
  DeleteConnection(hoverConnection, currentBoard);
  RemoveOrphanPoints(currentBoard);
  EXPECT_EQ(Connections().size(), 1u);
  EXPECT_EQ(Points(), (std::vector<Point*>{q, p}));
  ExpectListsLinked();
}

TEST_F(EditCommandsTest, DeleteConnectionRelinksTheListAndCountsTheEnds) {
  // The list is newest first: b-a, b-b, a-b. The three rounds therefore delete the head, the
  // middle and the tail, and the middle one takes two from b's refCount and none from a's.
  for (int doomed = 0; doomed < 3; ++doomed) {
    SCOPED_TRACE(::testing::Message() << "deleting list position " << doomed);
    Point* a = MakePoint(0, 0);
    Point* b = MakePoint(10, 0);
    Connect(a, b);
    Connect(b, b);
    Connect(b, a);
    std::vector<Connection*> list = Connections();
    Connection* victim = list[doomed];
    const std::uint32_t aBefore = a->refCount;
    const std::uint32_t bBefore = b->refCount;
    const std::uint32_t aEnds = (victim->pointA == a) + (victim->pointB == a);
    const std::uint32_t bEnds = (victim->pointA == b) + (victim->pointB == b);
    // DeleteConnection sets the variable it is given to null, so a separate one is passed and
    // checked.
    Connection* variable = victim;
    DeleteConnection(variable, currentBoard);
    EXPECT_EQ(variable, nullptr);
    list.erase(list.begin() + doomed);
    EXPECT_EQ(Connections(), list);
    EXPECT_EQ(a->refCount, aBefore - aEnds);
    EXPECT_EQ(b->refCount, bBefore - bEnds);
    EXPECT_EQ(currentBoard->pointCount, 2) << "points stay until orphans are removed";
    ExpectListsLinked();
    FreshBoard();
  }
}

TEST_F(EditCommandsTest, DeleteConnectionLeavesNoDanglingHover) {
  Connection* c = Connect(MakePoint(0, 0), MakePoint(10, 0));
  hoverConnection = c;
  Connection* other = c;
  // The connection is deleted through another variable than hoverConnection, yet both must become
  // null, or the next use of the hover would touch a freed record.
  DeleteConnection(other, currentBoard);
  EXPECT_EQ(hoverConnection, nullptr);
  Connection* none = nullptr;
  DeleteConnection(none, currentBoard);
  EXPECT_EQ(currentBoard->connections, nullptr);
}

// ----------------------------------------------------------------- Insert key

TEST_F(EditCommandsTest, InsertBeyondBPutsTheNewPointOnB) {
  Point* a = MakePoint(0, 0);
  Point* b = MakePoint(10, 0);
  Connection* c = Connect(a, b);
  c->netMark = 1;
  hoverConnection = NearestConnection(currentBoard, 345, 180);  // world (25, 0)
  ASSERT_EQ(hoverConnection, c);
  // The foot of (25,0) on the line lies beyond B at (10,0) and is held to the end of the segment.
  // The old connection now ends at the new point, and a second one of zero length leads from there
  // to B.
  InsertPointOnConnection(hoverConnection, currentBoard, currentGroup, 345, 180);
  EXPECT_EQ(hoverConnection, nullptr);
  ASSERT_EQ(currentBoard->pointCount, 3);
  Point* n = currentBoard->points;
  EXPECT_EQ(n->x, 10);
  EXPECT_EQ(n->y, 0);
  EXPECT_EQ(n->number, 0);
  EXPECT_EQ(n->group, currentGroup);
  const std::vector<Connection*> list = Connections();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->pointA, n);  // N->B at the head
  EXPECT_EQ(list[0]->pointB, b);
  EXPECT_EQ(list[1]->pointA, a);
  EXPECT_EQ(list[1]->pointB, n);
  EXPECT_EQ(a->refCount, 1u);
  // B lost the old connection and gained the new one, so its count is unchanged.
  EXPECT_EQ(b->refCount, 1u);
  EXPECT_EQ(n->refCount, 2u);
  // The mark set before the split must be gone from both halves.
  EXPECT_EQ(list[0]->netMark, 0);
  EXPECT_EQ(list[1]->netMark, 0);
  ExpectListsLinked();
}

struct InsertCase {
  int zoom;
  int column, row;
};

TEST_F(EditCommandsTest, InsertGivesWholeWorldUnitsAtAnyZoom) {
  const InsertCase cases[] = {
      {10, 330, 171},  {30, 333, 169},  {70, 341, 166},  {130, 347, 161},
      {370, 331, 177}, {990, 323, 179}, {990, 339, 168}, {100, 250, 100},
  };
  for (const InsertCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "zoom " << k.zoom << " at " << k.column << "," << k.row);
    zoom = static_cast<std::uint16_t>(k.zoom);
    gridOn = true;  // Insert does not snap
    gridSize = 128;
    Point* a = MakePoint(3, -7);
    Point* b = MakePoint(97, -48);
    Connection* c = Connect(a, b);
    InsertPointOnConnection(c, currentBoard, currentGroup, k.column, k.row);
    ASSERT_EQ(currentBoard->pointCount, 3);
    const Point* n = currentBoard->points;
    // The offset from A is rounded to whole units, and A is whole here, so the result is whole
    // too. With both ends whole, rounding cannot leave the box they span.
    EXPECT_EQ(n->x, std::round(n->x));
    EXPECT_EQ(n->y, std::round(n->y));
    EXPECT_GE(n->x, 3);
    EXPECT_LE(n->x, 97);
    EXPECT_GE(n->y, -48);
    EXPECT_LE(n->y, -7);
    EXPECT_EQ(n->refCount, 2u);
    EXPECT_EQ(a->refCount, 1u);
    EXPECT_EQ(b->refCount, 1u);
    FreshBoard();
  }
}

TEST_F(EditCommandsTest, InsertPlacesTheLatticeFootPoint) {
  Point* a = MakePoint(0.5, 0.5);
  Connection* c = Connect(a, MakePoint(100.5, 50.5));
  zoom = 200;
  // From A the mouse lies at (-3.5,9) and B at (100,50): t = (-350 + 450) / 12500 = 0.008.
  InsertPointOnConnection(c, currentBoard, currentGroup, 314, 199);  // world (-3, 9.5)
  const Point* n = currentBoard->points;
  // t = 0.008: the offsets 0.8 and 0.4 round to 1 and 0, relative to A.
  EXPECT_EQ(n->x, 1.5);
  EXPECT_EQ(n->y, 0.5);
}

TEST_F(EditCommandsTest, InsertOnZeroLengthConnectionLandsOnA) {
  Point* p = MakePoint(5, 5);
  Connection* loop = Connect(p, p);
  // Both ends coincide, so there is no length to divide by and A's position is used. The loop
  // becomes p-n and n-p, which gives each point two references. A null group is accepted and
  // leaves the new point in none.
  InsertPointOnConnection(loop, currentBoard, nullptr, 100, 100);
  Point* n = currentBoard->points;
  EXPECT_EQ(n->x, 5);
  EXPECT_EQ(n->y, 5);
  EXPECT_EQ(n->group, nullptr);
  EXPECT_EQ(p->refCount, 2u);
  EXPECT_EQ(n->refCount, 2u);
}

TEST_F(EditCommandsTest, InsertWithNothingToSplitDoesNothing) {
  Connection* c = Connect(MakePoint(0, 0), MakePoint(10, 0));
  Connection* none = nullptr;
  InsertPointOnConnection(none, currentBoard, currentGroup, 320, 180);
  EXPECT_EQ(Connections(), std::vector<Connection*>{c});
  EXPECT_EQ(currentBoard->pointCount, 2);
  // Ends that cannot give a finite position keep the connection as it was.
  Connection* broken = Connect(MakePoint(INFINITY, 0), MakePoint(-INFINITY, 0));
  InsertPointOnConnection(broken, currentBoard, currentGroup, 320, 180);
  // The split is refused before anything changes: the connection is still at the head, and the
  // count is just the four points made here.
  EXPECT_EQ(broken, currentBoard->connections);
  EXPECT_EQ(currentBoard->pointCount, 4);
}

TEST_F(EditCommandsTest, InsertOnAConnectionWithFarEnds) {
  // The square of 1e200 overflows a double, so a plain projection would divide infinity by
  // infinity. The mouse is at world (0,0), and the expected foot is the middle of the segment.
  Connection* c = Connect(MakePoint(-1e200, 3), MakePoint(1e200, 3));
  InsertPointOnConnection(c, currentBoard, currentGroup, 320, 180);
  const Point* n = currentBoard->points;
  EXPECT_EQ(n->x, 0);
  EXPECT_EQ(n->y, 3);
}

// ------------------------------------------------------------- orphan removal

TEST_F(EditCommandsTest, RemoveOrphanPointsKeepsConnectedPointsAndTheAnchor) {
  Point* p = MakePoint(0, 0);
  MakePoint(1, 1);
  Point* q = MakePoint(2, 2);
  Point* anchor = MakePoint(3, 3);
  Point* hovered = MakePoint(4, 4);
  Point* outside = nullptr;
  NewPoint(outside, currentBoard, nullptr, 5, 5, 9);  // in no group, read from a file
  Point* previous = MakePoint(6, 6);
  Connect(p, q);
  // The anchor has no connection yet, so its refCount is 0 like an orphan's. Removing it would
  // leave the connection being drawn without its first end.
  anchorPoint = anchor;
  EditState = EditMode::Connecting;
  hoverPoint = hovered;
  prevHoverPoint = previous;
  RemoveOrphanPoints(currentBoard);
  EXPECT_EQ(Points(), (std::vector<Point*>{anchor, q, p}));
  EXPECT_EQ(anchorPoint, anchor);
  // The hover variables pointed at removed points and must not keep them.
  EXPECT_EQ(hoverPoint, nullptr);
  EXPECT_EQ(prevHoverPoint, nullptr);
  ExpectListsLinked();
  // The anchor goes once it is no longer one.
  anchorPoint = nullptr;
  // A hovered point that survives stays hovered: only pointers to removed points are cleared.
  hoverPoint = p;
  RemoveOrphanPoints(currentBoard);
  EXPECT_EQ(Points(), (std::vector<Point*>{q, p}));
  EXPECT_EQ(hoverPoint, p);
  RemoveOrphanPoints(nullptr);
}

TEST_F(EditCommandsTest, KeyRDuringAConnectionKeepsItsFirstEnd) {
  MoveTo(330, 170);
  Pass();
  Space();
  Pass();
  // The anchor exists at this moment with a refCount of 0. If it were removed, the second Space
  // would have no first end to connect.
  RemoveOrphanPoints(currentBoard);  // R in the same pass
  MoveTo(400, 200);
  Pass();
  Space();
  Pass();
  ASSERT_EQ(Connections().size(), 1u);
  EXPECT_EQ(currentBoard->connections->pointA->x, 10);
  EXPECT_EQ(currentBoard->pointCount, 2);
}

// -------------------------------------------------------------- dangling marks

TEST_F(EditCommandsTest, MarkDanglingPointsMarksPointsWithOneConnection) {
  Point* end1 = MakePoint(0, 0);
  Point* middle = MakePoint(10, 0);
  Point* end2 = MakePoint(20, 0);
  Point* loop = MakePoint(30, 0);
  Point* lonely = MakePoint(40, 0);
  Connect(end1, middle);
  Connect(middle, end2);
  Connect(loop, loop);
  // The mark goes to points whose refCount is exactly 1. The loop touches a single connection but
  // counts it twice, so it stays unmarked, as do the middle point with 2 and the lonely one with
  // 0.
  MarkDanglingPoints(currentBoard);
  EXPECT_EQ(end1->danglingMark, 4);
  EXPECT_EQ(end2->danglingMark, 4);
  EXPECT_EQ(middle->danglingMark, 0);
  EXPECT_EQ(loop->danglingMark, 0);
  EXPECT_EQ(lonely->danglingMark, 0);
  // Nothing clears the mark.
  Connect(end1, lonely);
  MarkDanglingPoints(currentBoard);
  // end1 now has two connections and keeps its old mark, while lonely has just gained its first
  // and is marked.
  EXPECT_EQ(end1->danglingMark, 4);
  EXPECT_EQ(lonely->danglingMark, 4);
  MarkDanglingPoints(nullptr);
}

// ------------------------------------------------------------ lookup by number

TEST_F(EditCommandsTest, FindPointByNumberGivesTheOldestMatch) {
  Point* older = MakePoint(0, 0, 7);
  MakePoint(1, 1, 3);
  MakePoint(2, 2, 7);
  Point* found = nullptr;
  // Two points carry number 7. The newer one comes first in the list, so a search that stopped at
  // the first match would give the wrong one.
  FindPointByNumber(found, currentBoard, 7);
  EXPECT_EQ(found, older);
  FindPointByNumber(found, currentBoard, 3);
  EXPECT_EQ(found->x, 1);
  FindPointByNumber(found, currentBoard, 8);
  EXPECT_EQ(found, nullptr);
  // Set to a real point first, to show that a null board still clears the result.
  found = older;
  FindPointByNumber(found, nullptr, 7);
  EXPECT_EQ(found, nullptr);
}

// ------------------------------------------------------------ the point limit

TEST_F(EditCommandsTest, NewPointRefusesThe65536thPoint) {
  FillBoard();
  Point* sentinel = currentBoard->points;
  // Starts as a known point instead of null, to show that a refused NewPoint leaves the caller's
  // pointer as it was. Callers that want to notice the refusal must set it to null beforehand.
  Point* p = sentinel;
  NewPoint(p, currentBoard, currentGroup, 0, 0, 0);
  EXPECT_EQ(p, sentinel);
  EXPECT_EQ(currentBoard->pointCount, kMaxPointsPerBoard);
}

TEST_F(EditCommandsTest, FullBoardCannotStartAConnectionInEmptySpace) {
  FillBoard();
  ShowMessage("");
  MoveTo(330, 170);
  Pass();
  Space();
  Pass();
  EXPECT_TRUE(MessageLineShows(kLimitMessage));
  // The edit is dropped at once; staying in Connecting without an anchor would try again and fail
  // on each pass.
  EXPECT_EQ(EditState, EditMode::Idle);
  EXPECT_EQ(anchorPoint, nullptr);
  EXPECT_EQ(currentBoard->pointCount, kMaxPointsPerBoard);
  EXPECT_EQ(currentBoard->connections, nullptr);
}

TEST_F(EditCommandsTest, FullBoardMakesNoConnectionToANullEnd) {
  Point* p = MakePoint(10, -10);
  FillBoard();
  // The first Space finds p at (10,-10) and needs no new point. The second is over empty space at
  // (80,20), where one would have to be made.
  DrawConnection(330, 170, 400, 200);
  EXPECT_TRUE(MessageLineShows(kLimitMessage));
  EXPECT_EQ(currentBoard->connections, nullptr);
  // The refusal comes before the ends are counted, so p is not left with a reference to a
  // connection that does not exist.
  EXPECT_EQ(p->refCount, 0u);
  EXPECT_EQ(EditState, EditMode::Idle);
  EXPECT_EQ(anchorPoint, nullptr);
}

TEST_F(EditCommandsTest, FullBoardStillConnectsItsPoints) {
  Point* p = MakePoint(10, -10);
  Point* q = MakePoint(80, 20);
  FillBoard();
  // Both ends are existing points, so the limit does not matter and no message appears.
  DrawConnection(330, 170, 400, 200);
  ASSERT_NE(currentBoard->connections, nullptr);
  EXPECT_EQ(currentBoard->connections->pointA, p);
  EXPECT_EQ(currentBoard->connections->pointB, q);
  EXPECT_FALSE(MessageLineShows(kLimitMessage));
}

TEST_F(EditCommandsTest, FullBoardKeepsTheConnectionThatInsertWouldSplit) {
  Point* a = MakePoint(0, 0);
  Point* b = MakePoint(100, 0);
  Connection* c = Connect(a, b);
  c->netMark = 1;
  FillBoard();
  // World (50,0), the middle of the connection, so the pass makes it the hovered one.
  MoveTo(370, 180);
  Pass();
  ASSERT_EQ(hoverConnection, c);
  // Keys without a character arrive as two codes, a 0 and then the scan code. Both must be waiting
  // before the pass that reads them.
  KeyboardPush(0);
  KeyboardPush(kScanInsert);
  Pass();
  EXPECT_TRUE(MessageLineShows(kLimitMessage));
  // A refused split changes nothing: the hover, the ends, the mark and the counts are all as
  // before, so the user can delete something and try again.
  EXPECT_EQ(hoverConnection, c);
  EXPECT_EQ(Connections(), std::vector<Connection*>{c});
  EXPECT_EQ(c->pointA, a);
  EXPECT_EQ(c->pointB, b);
  EXPECT_EQ(c->netMark, 1);
  EXPECT_EQ(a->refCount, 1u);
  EXPECT_EQ(b->refCount, 1u);
  EXPECT_EQ(currentBoard->pointCount, kMaxPointsPerBoard);
}

}  // namespace
