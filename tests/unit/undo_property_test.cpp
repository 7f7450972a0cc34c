// Random edit sequences on random boards, played through the real main loop;
// then every step undone and redone, and at every stage the saved file and
// the whole model (list order, fields, groups) compared with what they were.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "cup_test_support.h"
#include "edit/state.h"
#include "files/cup_writer.h"
#include "model/create.h"
#include "model/history.h"
#include "model/state.h"
#include "platform/file_ops.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"

namespace {

// The whole board as text: every list in its order, every field that a file,
// the screen or the freeing log shows, but for the net and E marks, which
// change without steps (a click, the E key) and are not taken back.
class Fingerprint {
 public:
  std::string Of(const Board* b) {
    std::string out = "board " + b->name.Str() + "\n";
    groups_.clear();
    std::vector<const Group*> pending = {b->groups};
    while (!pending.empty()) {
      const Group* g = pending.back();
      pending.pop_back();
      for (; g != nullptr; g = g->next) {
        groups_[g] = static_cast<int>(groups_.size()) + 1;
        out += "group " + g->name.Str() + " in " + std::to_string(Index(g->parent)) + "\n";
        if (g->children != nullptr) pending.push_back(g->children);
      }
    }
    std::unordered_map<const Point*, int> points;
    for (const Point* p = b->points; p != nullptr; p = p->next) {
      points[p] = static_cast<int>(points.size());
      out += "point " + Bits(p->x) + " " + Bits(p->y) + " refs " + std::to_string(p->refCount) +
             " in " + std::to_string(Index(p->group)) + "\n";
    }
    for (const Connection* c = b->connections; c != nullptr; c = c->next) {
      out += "connection " + std::to_string(points.at(c->pointA)) + "-" +
             std::to_string(points.at(c->pointB)) + "\n";
    }
    for (const Outline* o = b->outlines; o != nullptr; o = o->next) {
      out += "outline of " + std::to_string(Index(o->group)) + ":";
      for (const OutlineVertex* v = o->vertices; v != nullptr; v = v->next) {
        out += " " + Bits(v->x) + "," + Bits(v->y);
      }
      out += "\n";
    }
    return out + "count " + std::to_string(b->pointCount) + "\n";
  }

 private:
  static std::string Bits(double v) { return std::to_string(std::bit_cast<std::uint64_t>(v)); }
  int Index(const Group* g) const { return g == nullptr ? 0 : groups_.at(g); }
  std::unordered_map<const Group*, int> groups_;
};

struct Stage {
  std::string file;
  std::string model;
};

class UndoProperty : public cuptest::InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    Restart();
  }
  // A fresh program; the many saves of a stage need not reach the disk.
  void Restart() {
    ResetProgramState();
    ActiveFileOps().fsync = [](int) { return 0; };
    StartUp();
  }

  int Coordinate(int limit) { return std::uniform_int_distribution<int>(-limit, limit)(random_); }
  std::size_t Pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  // Groups nested at random, points in them (some in none), connections
  // (a few from a point to itself) and outlines; made before any step.
  void MakeRandomBoard() {
    std::vector<Group*> groups = {currentBoard->groups};
    for (int i = 0; i < 4; ++i) {
      Group* g = nullptr;
      NewGroup(g, currentBoard, Pick(3) == 0 ? nullptr : groups[Pick(groups.size())]);
      groups.push_back(g);
    }
    std::vector<Point*> points;
    for (int i = 0; i < 30; ++i) {
      Point* p = nullptr;
      Group* g = Pick(6) == 0 ? nullptr : groups[Pick(groups.size())];
      NewPoint(p, currentBoard, g, Coordinate(290), Coordinate(160), 0);
      points.push_back(p);
    }
    for (int i = 0; i < 25; ++i) {
      Connection* c = nullptr;
      Point* a = points[Pick(points.size())];
      NewConnection(c, currentBoard, a, Pick(10) == 0 ? a : points[Pick(points.size())]);
    }
    Outline* o = nullptr;
    NewOutline(o, currentBoard, groups[Pick(groups.size())]);
    for (int i = 0; i < 3; ++i) {
      OutlineVertex* v = nullptr;
      NewOutlineVertex(v, o, Coordinate(200), Coordinate(100));
    }
  }

  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i) MainLoopPass();
  }
  void Key(std::uint8_t ascii, std::uint8_t scan = 0) {
    KeyboardPush(ascii);
    if (ascii == 0) KeyboardPush(scan);
    Pass();
  }
  // The pixel of a random point of the board, or a random pixel.
  void MoveSomewhere() {
    int x = 320 + Coordinate(290), y = 180 + Coordinate(160);
    if (currentBoard->pointCount > 0 && Pick(3) != 0) {
      Point* p = currentBoard->points;
      for (std::size_t n = Pick(currentBoard->pointCount); n > 0; --n) p = p->next;
      x = 320 + static_cast<int>(p->x);
      y = 180 + static_cast<int>(p->y);
    }
    MouseQueueMove(x, y);
    Pass();
  }
  void MoveOnAConnection() {
    if (currentBoard->connections == nullptr) return MoveSomewhere();
    Connection* c = currentBoard->connections;
    for (int n = static_cast<int>(Pick(8)); n > 0 && c->next != nullptr; --n) c = c->next;
    MouseQueueMove(320 + static_cast<int>((c->pointA->x + c->pointB->x) / 2),
                   180 + static_cast<int>((c->pointA->y + c->pointB->y) / 2));
    Pass();
  }

  void RandomAction() {
    switch (Pick(8)) {
      case 0:
      case 1:  // a connection
        MoveSomewhere();
        Key(kKeySpace);
        Pass();
        MoveSomewhere();
        Key(kKeySpace);
        Pass();
        break;
      case 2:  // a drag over a few passes
        MoveSomewhere();
        MouseQueueButton(MouseButton::Left, true);
        Pass();
        for (int i = static_cast<int>(Pick(4)); i >= 0; --i) MoveSomewhere();
        MouseQueueButton(MouseButton::Left, false);
        Pass(2);
        break;
      case 3:
        MoveOnAConnection();
        Key(0, kScanInsert);
        break;
      case 4:
        MoveOnAConnection();
        Key(0, kScanDelete);
        break;
      case 5:
        Key('r');
        break;
      case 6:  // no steps: the grid (which snaps what follows) and E marks
        Key(Pick(2) == 0 ? 'l' : 'e');
        break;
      default:  // a left click on empty space clears the net marks
        MoveOnAConnection();
        MouseQueueButton(MouseButton::Left, true);
        Pass();
        MouseQueueButton(MouseButton::Left, false);
        Pass(2);
        break;
    }
  }

  // Each save goes to a new file: replacing one makes the file system write
  // the old one out first, which only costs time here.
  Stage Now() {
    const std::string name = "S" + std::to_string(++saves_) + ".CUP";
    currentBoard->fileName.Set(name);
    EXPECT_TRUE(SaveBoard(currentBoard).ok);
    return {ReadFileBytes(name), fingerprint_.Of(currentBoard)};
  }

  std::mt19937 random_;
  Fingerprint fingerprint_;
  int saves_ = 0;
};

TEST_F(UndoProperty, RandomEditsUndoAndRedoThroughEveryStage) {
  for (unsigned seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Restart();
    random_.seed(seed);
    MakeRandomBoard();
    std::vector<Stage> stages = {Now()};
    for (int i = 0; i < 30; ++i) {
      const std::uint64_t before = BoardState(currentBoard);
      RandomAction();
      if (BoardState(currentBoard) != before) stages.push_back(Now());
    }
    ASSERT_GT(stages.size(), 3u);
    for (std::size_t k = stages.size() - 1; k > 0; --k) {
      Key(kKeyCtrlZ);
      const Stage now = Now();
      ASSERT_EQ(now.model, stages[k - 1].model) << "undo to stage " << k - 1;
      ASSERT_EQ(now.file, stages[k - 1].file) << "undo to stage " << k - 1;
    }
    EXPECT_FALSE(CanUndo(currentBoard));
    for (std::size_t k = 1; k < stages.size(); ++k) {
      Key(kKeyCtrlY);
      const Stage now = Now();
      ASSERT_EQ(now.model, stages[k].model) << "redo to stage " << k;
      ASSERT_EQ(now.file, stages[k].file) << "redo to stage " << k;
    }
    EXPECT_FALSE(CanRedo(currentBoard));
  }
}

}  // namespace
