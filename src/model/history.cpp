#include "model/history.h"

#include <algorithm>
#include <vector>

#include "model/group_walk.h"
#include "model/history_data.h"
#include "model/history_notes.h"
#include "model/history_replay.h"
#include "model/record_links.h"
#include "model/state.h"
#include "platform/heap.h"

namespace {

Board* openBoard = nullptr;  // the board of the step being recorded, or null
Step openStep;               // the changes recorded so far
bool replaying = false;      // an undo or redo is running: its changes are no new step

BoardHistory& HistoryOf(Board* board) {
  if (board->history == nullptr) board->history = new BoardHistory();
  return *board->history;
}

std::size_t BytesOf(const Step& step) {
  return sizeof(Step) + step.changes.capacity() * sizeof(Change) +
         step.names.capacity() * sizeof(NameStr) + step.settings.capacity() * sizeof(FabSettings);
}

// The history no longer matches the board (a change made outside any step):
// nothing of it can be undone any more, and the board is in a state of its own.
void Distrust(BoardHistory& h) {
  h.done.clear();
  h.undone.clear();
  h.bytes = 0;
  h.base = h.state = ++h.nextSerial;
}

// The step a note goes into, or null when the note is not recorded.
Step* StepFor(Board* board) {
  if (replaying || board == nullptr) return nullptr;
  if (board == openBoard) return &openStep;
  if (board->history != nullptr) Distrust(*board->history);
  return nullptr;
}

Change& Add(Step& step, ChangeKind kind, std::uint32_t id) {
  Change& c = step.changes.emplace_back();
  c.kind = kind;
  c.id = id;
  return c;
}

// A drag that left its point where it stood changed nothing.
bool Standing(const Change& c) {
  return c.kind == ChangeKind::PointMoved && SameBits(c.x, c.toX) && SameBits(c.y, c.toY);
}

void DropStandingMoves(Step& step) { std::erase_if(step.changes, Standing); }

void KeepWithinBounds(BoardHistory& h) {
  while (h.done.size() > 1 && (h.done.size() > kHistoryMinSteps || h.bytes > kHistoryMaxBytes)) {
    h.base = h.done.front().serial;
    h.bytes -= BytesOf(h.done.front());
    h.done.pop_front();
  }
}

// A record goes: its id names nothing until an undo or a redo makes it again.
template <typename Record>
void Forget(Board* board, Record* record, IdTable<Record> BoardHistory::*table) {
  if (board != nullptr && board->history != nullptr && record->historyId != 0) {
    (board->history->*table).records[record->historyId] = nullptr;
  }
}

// The change that makes a record after `prev` again (null when no step is
// open): its id and its place in its list.
template <typename Record>
Change* NoteMade(Board* board, Record* record, Record* prev, ChangeKind made,
                 IdTable<Record> BoardHistory::*table) {
  Step* step = StepFor(board);
  if (step == nullptr) return nullptr;
  IdTable<Record>& ids = board->history->*table;
  Change& c = Add(*step, made, ids.IdOf(record));
  c.prev = ids.IdOf(prev);
  return &c;
}

// A record that goes is noted as its making is, under the kind that undoes
// it; then its id names nothing.
template <typename Record>
void NoteGone(Board* board, Record* record, void (*noteMade)(Board*, Record*), ChangeKind gone,
              IdTable<Record> BoardHistory::*table) {
  if (Step* step = StepFor(board)) {
    noteMade(board, record);
    step->changes.back().kind = gone;
  }
  Forget(board, record, table);
}

std::uint64_t StateAfterDone(const BoardHistory& h) {
  return h.done.empty() ? h.base : h.done.back().serial;
}

// Where currentGroup goes through a replay that may free and make groups: the
// ids of the group and of its enclosing groups, up to the first that has no
// id. A group without an id is named by no step, so no replay frees it, nor
// (a group goes only after its children) any group that encloses it.
struct GroupTrail {
  std::vector<std::uint32_t> ids;  // from currentGroup outwards
  Group* standing = nullptr;       // the first group without an id, or null
};

GroupTrail TrailOfCurrentGroup(const Board* board) {
  GroupTrail trail;
  if (board != currentBoard) return trail;
  Group* g = currentGroup;
  for (; g != nullptr && g->historyId != 0; g = g->parent) trail.ids.push_back(g->historyId);
  trail.standing = g;
  return trail;
}

void FollowTrail(Board* board, const BoardHistory& h, const GroupTrail& trail) {
  if (board != currentBoard || currentGroup == nullptr) return;
  for (std::uint32_t id : trail.ids) {
    if (Group* g = h.groups.At(id)) {
      currentGroup = g;
      return;
    }
  }
  currentGroup = trail.standing != nullptr ? trail.standing : board->groups;
}

// Carries out the changes of a step in one direction, keeping currentGroup.
void ApplyKeepingCurrentGroup(Board* board, BoardHistory& h, const Step& step, bool forwards) {
  const GroupTrail trail = TrailOfCurrentGroup(board);
  replaying = true;
  ApplyStep(board, h, step, forwards);
  replaying = false;
  FollowTrail(board, h, trail);
}

// Carries out a step in one direction when the accounted heap can hold it.
bool Replay(Board* board, BoardHistory& h, const Step& step, bool forwards) {
  if (StepHeapNeed(step, forwards) > HeapFree()) return false;
  ApplyKeepingCurrentGroup(board, h, step, forwards);
  return true;
}

}  // namespace

// ---- steps --------------------------------------------------------------------

void BeginStep(Board* board) {
  EndStep();
  if (board == nullptr) return;
  HistoryOf(board);
  openBoard = board;
}

void ContinueStep(Board* board) {
  if (openBoard != board || board == nullptr) BeginStep(board);
}

void EndStep() {
  if (openBoard == nullptr) return;
  BoardHistory& h = *openBoard->history;
  openBoard = nullptr;
  DropStandingMoves(openStep);
  if (openStep.changes.empty()) return;
  h.undone.clear();
  openStep.serial = ++h.nextSerial;
  h.state = openStep.serial;
  openStep.changes.shrink_to_fit();
  h.bytes += BytesOf(openStep);
  h.done.push_back(std::move(openStep));
  openStep = Step();
  KeepWithinBounds(h);
}

void AbandonStep() {
  if (openBoard == nullptr) return;
  Board* const board = openBoard;
  const Step step = std::move(openStep);
  openBoard = nullptr;
  openStep = Step();
  // Each state the undo passes through is one that the board held during the
  // step, with the same records, so the accounted heap holds it.
  ApplyKeepingCurrentGroup(board, *board->history, step, false);
}

bool StepOpenOn(const Board* board) { return board != nullptr && board == openBoard; }

bool AnyStepOpen() { return openBoard != nullptr; }

bool UndoStep(Board* board) {
  EndStep();
  if (!CanUndo(board)) return false;
  BoardHistory& h = *board->history;
  if (!Replay(board, h, h.done.back(), false)) return false;
  h.undone.push_back(std::move(h.done.back()));
  h.done.pop_back();
  h.state = StateAfterDone(h);
  return true;
}

bool RedoStep(Board* board) {
  EndStep();
  if (!CanRedo(board)) return false;
  BoardHistory& h = *board->history;
  if (!Replay(board, h, h.undone.back(), true)) return false;
  h.done.push_back(std::move(h.undone.back()));
  h.undone.pop_back();
  h.state = h.done.back().serial;
  return true;
}

bool CanUndo(const Board* board) {
  return board != nullptr && board->history != nullptr && !board->history->done.empty();
}

bool CanRedo(const Board* board) {
  return board != nullptr && board->history != nullptr && !board->history->undone.empty();
}

// ---- the saved state -------------------------------------------------------------

bool BoardModified(const Board* board) {
  if (board == nullptr || board->history == nullptr) return false;
  if (board->history->state != board->history->saved) return true;
  // A gesture under way (a drag, a connection being drawn) has changed the
  // board already, unless its only change is a point standing where it stood.
  return board == openBoard &&
         !std::all_of(openStep.changes.begin(), openStep.changes.end(), Standing);
}

void MarkBoardSaved(Board* board) {
  if (board != nullptr && board->history != nullptr) board->history->saved = board->history->state;
}

void MarkBoardUnsaved(Board* board) {
  if (board == nullptr) return;
  BoardHistory& h = HistoryOf(board);
  if (h.state == h.saved) h.saved = ++h.nextSerial;
}

std::uint64_t BoardState(const Board* board) {
  return board != nullptr && board->history != nullptr ? board->history->state : 0;
}

void FreeBoardHistory(Board* board) {
  if (board == openBoard) {
    openBoard = nullptr;
    openStep = Step();
  }
  delete board->history;
  board->history = nullptr;
}

std::size_t HistorySteps(const Board* board) {
  return board->history != nullptr ? board->history->done.size() + board->history->undone.size()
                                   : 0;
}

std::size_t HistoryBytes(const Board* board) {
  return board->history != nullptr ? board->history->bytes : 0;
}

// ---- the notes of the model's operations ----------------------------------------

void NotePointMade(Board* board, Point* point) {
  Change* c = NoteMade(board, point, point->prev, ChangeKind::PointMade, &BoardHistory::points);
  if (c == nullptr) return;
  c->owner = board->history->groups.IdOf(point->group);
  c->value = point->number;
  c->mark = static_cast<std::uint8_t>(point->danglingMark | (point->markedPad ? kMarkedPadBit : 0));
  c->x = point->x;
  c->y = point->y;
}

void NotePointGone(Board* board, Point* point) {
  NoteGone(board, point, NotePointMade, ChangeKind::PointGone, &BoardHistory::points);
}

void NotePointMoved(Board* board, Point* point, Float48 oldX, Float48 oldY) {
  Step* step = StepFor(board);
  if (step == nullptr) return;
  const std::uint32_t id = board->history->points.IdOf(point);
  // The passes of one drag make one change.
  const bool again = !step->changes.empty() &&
                     step->changes.back().kind == ChangeKind::PointMoved &&
                     step->changes.back().id == id;
  Change& c = again ? step->changes.back() : Add(*step, ChangeKind::PointMoved, id);
  if (!again) {
    c.x = oldX;
    c.y = oldY;
  }
  c.toX = point->x;
  c.toY = point->y;
}

void NotePointRegrouped(Board* board, Point* point, Group* oldGroup) {
  Step* step = StepFor(board);
  if (step == nullptr) return;
  BoardHistory& h = *board->history;
  Change& c = Add(*step, ChangeKind::PointRegrouped, h.points.IdOf(point));
  c.owner = h.groups.IdOf(oldGroup);
  c.other = h.groups.IdOf(point->group);
}

void NoteConnectionMade(Board* board, Connection* connection) {
  Change* c = NoteMade(board, connection, connection->prev, ChangeKind::ConnectionMade,
                       &BoardHistory::connections);
  if (c == nullptr) return;
  c->endA = board->history->points.IdOf(connection->pointA);
  c->endB = board->history->points.IdOf(connection->pointB);
  c->value = connection->netMark;
}

void NoteConnectionGone(Board* board, Connection* connection) {
  NoteGone(board, connection, NoteConnectionMade, ChangeKind::ConnectionGone,
           &BoardHistory::connections);
}

void NoteGroupMade(Board* board, Group* group) {
  Change* c = NoteMade(board, group, group->prev, ChangeKind::GroupMade, &BoardHistory::groups);
  if (c == nullptr) return;
  c->owner = board->history->groups.IdOf(group->parent);
  c->mark = group->flags;
  std::vector<NameStr>& names = StepFor(board)->names;
  c->name = static_cast<std::uint32_t>(names.size());
  names.push_back(group->name);
}

void NoteGroupGone(Board* board, Group* group) {
  NoteGone(board, group, NoteGroupMade, ChangeKind::GroupGone, &BoardHistory::groups);
}

void NoteRenamed(Board* board, Group* group, const NameStr& oldName) {
  Step* step = StepFor(board);
  if (step == nullptr) return;
  Change& c = Add(*step, ChangeKind::Renamed, board->history->groups.IdOf(group));
  c.name = static_cast<std::uint32_t>(step->names.size());
  step->names.push_back(oldName);
  step->names.push_back(group != nullptr ? group->name : board->name);
}

void NotePadMarked(Board* board, Point* point) {
  Step* step = StepFor(board);
  if (step == nullptr) return;
  Add(*step, ChangeKind::PadMarked, board->history->points.IdOf(point)).mark = point->markedPad;
}

void NoteSettingsChanged(Board* board, const FabSettings& old) {
  Step* step = StepFor(board);
  if (step == nullptr) return;
  Change& c = Add(*step, ChangeKind::SettingsChanged, 0);
  c.name = static_cast<std::uint32_t>(step->settings.size());
  step->settings.push_back(old);
  step->settings.push_back(board->fab);
}

void NoteOutlineMade(Board* board, Outline* outline) {
  Change* c = NoteMade(board, outline, OutlineBefore(board, outline), ChangeKind::OutlineMade,
                       &BoardHistory::outlines);
  if (c != nullptr) c->owner = board->history->groups.IdOf(outline->group);
}

void NoteOutlineGone(Board* board, Outline* outline) {
  NoteGone(board, outline, NoteOutlineMade, ChangeKind::OutlineGone, &BoardHistory::outlines);
}

void NoteVertexMade(Board* board, OutlineVertex* vertex) {
  Change* c =
      NoteMade(board, vertex, vertex->prev, ChangeKind::VertexMade, &BoardHistory::vertices);
  if (c == nullptr) return;
  c->owner = board->history->outlines.IdOf(vertex->outline);
  c->x = vertex->x;
  c->y = vertex->y;
}

void NoteVertexGone(Board* board, OutlineVertex* vertex) {
  NoteGone(board, vertex, NoteVertexMade, ChangeKind::VertexGone, &BoardHistory::vertices);
}

// ---- consistency -------------------------------------------------------------

namespace {

// Every entry names a record of the board that carries that id, and every
// record of the board with an id is its table's entry.
template <typename Record, typename Walk>
bool TableAgrees(const IdTable<Record>& table, Walk walk) {
  std::size_t named = 0;
  bool agrees = true;
  walk([&](const Record* r) {
    if (r->historyId == 0) return;
    ++named;
    agrees = agrees && table.At(r->historyId) == r;
  });
  std::size_t live = 0;
  for (const Record* r : table.records) live += r != nullptr ? 1 : 0;
  return agrees && live == named;
}

template <typename Visit>
void EachGroup(const Board* board, Visit visit) {
  for (const Group* g = board->groups; g != nullptr; g = NextInTree<const Group>(g, nullptr)) {
    visit(g);
  }
}

}  // namespace

bool HistoryConsistent(const Board* board, const char** what) {
  const BoardHistory* h = board->history;
  if (h == nullptr) return true;
  auto fail = [what](const char* reason) {
    *what = reason;
    return false;
  };
  if (!TableAgrees(h->points, [board](auto visit) {
        for (const Point* p = board->points; p != nullptr; p = p->next) visit(p);
      })) {
    return fail("history ids of points");
  }
  if (!TableAgrees(h->connections, [board](auto visit) {
        for (const Connection* c = board->connections; c != nullptr; c = c->next) visit(c);
      })) {
    return fail("history ids of connections");
  }
  if (!TableAgrees(h->groups, [board](auto visit) { EachGroup(board, visit); })) {
    return fail("history ids of groups");
  }
  if (!TableAgrees(h->outlines, [board](auto visit) {
        for (const Outline* o = board->outlines; o != nullptr; o = o->next) visit(o);
      })) {
    return fail("history ids of outlines");
  }
  if (!TableAgrees(h->vertices, [board](auto visit) {
        for (const Outline* o = board->outlines; o != nullptr; o = o->next) {
          for (const OutlineVertex* v = o->vertices; v != nullptr; v = v->next) visit(v);
        }
      })) {
    return fail("history ids of outline vertices");
  }
  if (h->state != StateAfterDone(*h)) return fail("history state follows its steps");
  return true;
}
