// The check kept current after every change against a check from scratch of
// the board as it then is: random boards, dense enough that shorts,
// clearances, doubles and stacked pads abound, changed by random edits
// (points made, moved and removed, connections made and removed, pads
// marked, outlines of the edge drawn and deleted, the edge group renamed,
// the settings changed), undone and redone through the history, caught up
// after one edit or after several. The two must agree finding for finding,
// place for place, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "check/catch_up.h"
#include "check/check_report.h"
#include "check/finding_list.h"
#include "check/full_check.h"
#include "model/create.h"
#include "model/history.h"
#include "model/state.h"
#include "program_fixture.h"

namespace {

// The findings as --check writes them, for a difference that shows what differs.
std::vector<std::string> Lines(const CheckBoard& check) {
  std::vector<std::string> lines;
  for (const ListedFinding& f : ListFindings(check)) {
    lines.push_back(FindingLine("", f, check.settings));
  }
  return lines;
}

// What `a` has that `b` has not, as a difference of multisets.
std::vector<std::string> Missing(std::vector<std::string> a, std::vector<std::string> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<std::string> out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

class CheckFollowsEdits : public ProgramTest {
 protected:
  std::mt19937 random_;
  Group* edgeGroup_ = nullptr;

  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }
  // Places on a coarse grid, so that points fall on one another now and then.
  double Coordinate() { return Below(41) * 2.5; }

  template <typename Record>
  Record* Pick(Record* head) {
    int count = 0;
    for (Record* r = head; r != nullptr; r = r->next) ++count;
    if (count == 0) return nullptr;
    Record* r = head;
    for (int i = Below(count); i > 0; --i) r = r->next;
    return r;
  }

  void MakeBoard() {
    NewBoard(currentBoard);
    NewGroup(currentGroup, currentBoard, nullptr);
    NewGroup(edgeGroup_, currentBoard, nullptr);
    RenameGroup(currentBoard, edgeGroup_, "Okraj");
    FabSettings fab;
    fab.unitPm = 50'000'000;  // 0.05 mm: tracks 5 units wide, pads 32
    fab.pads = static_cast<PadRule>(Below(4));
    if (OneIn(2)) fab.edgeGroup.Set("Okraj");
    if (OneIn(3)) fab.edgeMarginPm = 100'000'000;  // the rectangle around the copper measured
    currentBoard->fab = fab;
    for (int i = 0; i < 40; ++i) AddPoint();
    for (int i = 0; i < 40; ++i) AddConnection();
  }

  void AddPoint() {
    Point* p = nullptr;
    NewPoint(p, currentBoard, currentGroup, Coordinate(), Coordinate(), 0);
  }

  void AddConnection() {
    Point* a = Pick(currentBoard->points);
    Point* b = OneIn(10) ? a : Pick(currentBoard->points);
    Connection* c = nullptr;
    if (a != nullptr) NewConnection(c, currentBoard, a, b);
  }

  void RemoveConnectionAndOrphans() {
    if (Connection* c = Pick(currentBoard->connections)) RemoveConnection(c, currentBoard);
    for (Point* p = currentBoard->points; p != nullptr;) {
      Point* next = p->next;
      if (p->refCount == 0 && OneIn(2)) DeletePoint(p, currentBoard);
      p = next;
    }
  }

  void AddEdgeOutline() {
    Outline* o = nullptr;
    NewOutline(o, currentBoard, OneIn(4) ? currentGroup : edgeGroup_);
    const double x = Coordinate() - 20;
    const double y = Coordinate() - 20;
    const double w = Coordinate() + 10;
    const double h = Coordinate() + 10;
    for (const auto& [vx, vy] : {std::pair{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}) {
      OutlineVertex* v = nullptr;
      NewOutlineVertex(v, o, vx, vy);
    }
  }

  void ChangeSettings() {
    FabSettings fab = currentBoard->fab;
    fab.clearancePm = (1 + Below(6)) * 100'000'000;
    fab.pads = static_cast<PadRule>(Below(4));
    SetFabSettings(currentBoard, fab);
  }

  // One step of the history: an edit of some kind.
  void Edit() {
    BeginStep(currentBoard);
    switch (Below(12)) {
      case 0:
        AddPoint();
        break;
      case 1:
      case 2:
        AddConnection();
        break;
      case 3:
      case 4:
        RemoveConnectionAndOrphans();
        break;
      case 5:
      case 6:
      case 7:
        if (Point* p = Pick(currentBoard->points))
          MovePoint(currentBoard, p, Coordinate(), Coordinate());
        break;
      case 8:
        if (Point* p = Pick(currentBoard->points)) SetPointPad(currentBoard, p, !p->markedPad);
        break;
      case 9:
        if (OneIn(2)) {
          AddEdgeOutline();
        } else if (Outline* o = Pick(currentBoard->outlines)) {
          DeleteOutline(currentBoard, o);
        }
        break;
      case 10:
        RenameGroup(currentBoard, edgeGroup_, OneIn(2) ? "Okraj" : "Jinak");
        break;
      default:
        if (OneIn(4)) ChangeSettings();
        break;
    }
    EndStep();
  }

  void EditOrUndo() {
    const int what = Below(10);
    if (what == 0) {
      UndoStep(currentBoard);
    } else if (what == 1) {
      RedoStep(currentBoard);
    } else {
      Edit();
    }
  }
};

TEST_F(CheckFollowsEdits, TheFindingsKeptCurrentAreACheckFromScratch) {
  std::size_t findings = 0;
  std::size_t steps = 0;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ResetProgramState();
    random_.seed(seed);
    MakeBoard();
    CheckBoard live;
    CatchUp(live, currentBoard);
    for (int round = 0; round < 50; ++round) {
      for (int edits = 1 + Below(4); edits > 0; --edits) EditOrUndo();
      CatchUp(live, currentBoard);
      CheckBoard scratch;
      CheckFromScratch(scratch, currentBoard);
      const std::vector<ListedFinding> expected = ListFindings(scratch);
      ASSERT_EQ(Missing(Lines(live), Lines(scratch)), Missing(Lines(scratch), Lines(live)))
          << "round " << round;
      ASSERT_EQ(ListFindings(live), expected) << "round " << round;
      findings += expected.size();
      ++steps;
    }
    ForgetCheck(live);
  }
  // The boards are dense: the comparisons are of many findings, not of none.
  EXPECT_GT(findings, 20 * steps);
}

}  // namespace
