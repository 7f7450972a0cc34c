/*
 * Carries out a recorded step on a board in either direction, turning the ids in each change into
 * live records through the tables of BoardHistory. Forwards, a made record is linked in and a gone
 * one freed; backwards the two swap roles, so Make and Unmake each serve both kinds. ApplyStep
 * walks the changes in recorded order for a redo and in reverse for an undo, so that the
 * neighbours, owners and ends a change names exist when it is applied. The heap is not checked on
 * the way: StepHeapNeed gives the figure to compare beforehand.
 */
#include "model/history_replay.h"

#include "model/board_revision.h"
#include "model/change_journal.h"
#include "model/record_links.h"
#include "model/spatial_index.h"
#include "platform/heap.h"

namespace {

// What making the record of a change charges the accounted heap.
std::int64_t HeapOf(ChangeKind kind) {
  // Rounds up to a multiple of 8: a point's 41 is charged as 48, a connection's 20 as 24, a
  // group's 99 as 104.
  auto rounded = [](int size) { return std::int64_t{size + 7} / 8 * 8; };
  switch (kind) {
    case ChangeKind::PointMade:
    case ChangeKind::PointGone:
      return rounded(kPointSize);
    case ChangeKind::ConnectionMade:
    case ChangeKind::ConnectionGone:
      return rounded(kConnectionSize);
    case ChangeKind::GroupMade:
    case ChangeKind::GroupGone:
      return rounded(kGroupSize);
    case ChangeKind::OutlineMade:
    case ChangeKind::OutlineGone:
      return rounded(kOutlineSize);
    case ChangeKind::VertexMade:
    case ChangeKind::VertexGone:
      return rounded(kOutlineVertexSize);
    // The other kinds change fields of records that already stand, so they charge nothing.
    default:
      return 0;
  }
}

bool IsMade(ChangeKind kind) {
  return kind == ChangeKind::PointMade || kind == ChangeKind::ConnectionMade ||
         kind == ChangeKind::GroupMade || kind == ChangeKind::OutlineMade ||
         kind == ChangeKind::VertexMade;
}

bool IsGone(ChangeKind kind) {
  return kind == ChangeKind::PointGone || kind == ChangeKind::ConnectionGone ||
         kind == ChangeKind::GroupGone || kind == ChangeKind::OutlineGone ||
         kind == ChangeKind::VertexGone;
}

// ---- making a record again where it stood ----------------------------------

void MakePoint(Board* board, BoardHistory& h, const Change& c) {
  // Id 0 finds the null entry of a table, so a prev of 0 links the point at the head and an owner
  // of 0 leaves it without a group.
  Point* p = LinkNewPoint(board, h.points.At(c.prev), h.groups.At(c.owner), c.x, c.y, c.value);
  // The mark packs two fields: 0x84 gives a danglingMark of 4 and a marked pad.
  p->danglingMark = static_cast<std::uint8_t>(c.mark & ~kMarkedPadBit);
  p->markedPad = (c.mark & kMarkedPadBit) != 0;
  // The new record takes over the old id, so other changes that name the id reach it at its new
  // address.
  h.points.Bind(c.id, p);
}

void MakeConnection(Board* board, BoardHistory& h, const Change& c) {
  // Both ends must already stand, since linking raises the refCount of each.
  Connection* made =
      LinkNewConnection(board, h.connections.At(c.prev), h.points.At(c.endA), h.points.At(c.endB));
  made->netMark = c.value;
  h.connections.Bind(c.id, made);
}

void MakeGroup(Board* board, BoardHistory& h, const Step& step, const Change& c) {
  Group* g = LinkNewGroup(board, h.groups.At(c.owner), h.groups.At(c.prev));
  // Replaces the default name that LinkNewGroup has just set.
  g->name = step.names[c.name];
  g->flags = c.mark;
  h.groups.Bind(c.id, g);
}

void MakeOutline(Board* board, BoardHistory& h, const Change& c) {
  h.outlines.Bind(c.id, LinkNewOutline(board, h.outlines.At(c.prev), h.groups.At(c.owner)));
}

void MakeVertex(BoardHistory& h, const Change& c) {
  h.vertices.Bind(c.id, LinkNewVertex(h.outlines.At(c.owner), h.vertices.At(c.prev), c.x, c.y));
}

void Make(Board* board, BoardHistory& h, const Step& step, const Change& c) {
  switch (c.kind) {
    case ChangeKind::PointMade:
    case ChangeKind::PointGone:
      return MakePoint(board, h, c);
    case ChangeKind::ConnectionMade:
    case ChangeKind::ConnectionGone:
      return MakeConnection(board, h, c);
    case ChangeKind::GroupMade:
    case ChangeKind::GroupGone:
      return MakeGroup(board, h, step, c);
    case ChangeKind::OutlineMade:
    case ChangeKind::OutlineGone:
      return MakeOutline(board, h, c);
    // Apply sends only made and gone kinds here, so what remains is a vertex.
    default:
      return MakeVertex(h, c);
  }
}

// ---- freeing it ------------------------------------------------------------

template <typename Record>
Record* Release(IdTable<Record>& table, std::uint32_t id) {
  Record* record = table.At(id);
  // The entry is cleared before the caller frees the record, so the table keeps no pointer to
  // freed memory. The id itself stays reserved for a later Bind.
  table.records[id] = nullptr;
  return record;
}

void Unmake(Board* board, BoardHistory& h, const Change& c) {
  switch (c.kind) {
    case ChangeKind::PointMade:
    case ChangeKind::PointGone:
      return UnlinkPoint(board, Release(h.points, c.id));
    case ChangeKind::ConnectionMade:
    case ChangeKind::ConnectionGone:
      return UnlinkConnection(board, Release(h.connections, c.id));
    case ChangeKind::GroupMade:
    case ChangeKind::GroupGone:
      return UnlinkGroup(board, Release(h.groups, c.id));
    case ChangeKind::OutlineMade:
    case ChangeKind::OutlineGone:
      return UnlinkOutline(board, Release(h.outlines, c.id));
    default:
      return UnlinkVertex(Release(h.vertices, c.id));
  }
}

// ---- changes of fields -----------------------------------------------------

void SetFields(Board* board, BoardHistory& h, const Step& step, const Change& c, bool forwards) {
  switch (c.kind) {
    case ChangeKind::PointMoved: {
      Point* p = h.points.At(c.id);
      p->x = forwards ? c.toX : c.x;
      p->y = forwards ? c.toY : c.y;
      // The index and the journal are told once both coordinates hold their new values.
      IndexMovePoint(board, p);
      JournalPoint(board, JournalKind::PointChanged, p);
      return;
    }
    case ChangeKind::PointRegrouped:
      // The owner is the old group and other the new one; 0 for either gives null, a point in no
      // group.
      h.points.At(c.id)->group = h.groups.At(forwards ? c.other : c.owner);
      return;
    case ChangeKind::Renamed: {
      NameStr& name = c.id == 0 ? board->name : h.groups.At(c.id)->name;
      // Old and new names lie side by side: with c.name at 2, undo takes names[2] and redo
      // names[3].
      name = step.names[forwards ? c.name + 1 : c.name];
      return;
    }
    case ChangeKind::PadMarked:
      // The mark holds the value after the change, and undo sets the opposite: a mark of 1 is
      // redone to true and undone to false.
      h.points.At(c.id)->markedPad = forwards ? c.mark != 0 : c.mark == 0;
      JournalPoint(board, JournalKind::PointChanged, h.points.At(c.id));
      return;
    case ChangeKind::SettingsChanged:
      board->fab = step.settings[forwards ? c.name + 1 : c.name];
      return;
    default:
      return;
  }
}

void Apply(Board* board, BoardHistory& h, const Step& step, const Change& c, bool forwards) {
  if (IsMade(c.kind)) {
    forwards ? Make(board, h, step, c) : Unmake(board, h, c);
  } else if (IsGone(c.kind)) {
    forwards ? Unmake(board, h, c) : Make(board, h, step, c);
  } else {
    SetFields(board, h, step, c, forwards);
  }
}

}  // namespace

std::int64_t StepHeapNeed(const Step& step, bool forwards) {
  std::int64_t need = 0;
  for (const Change& c : step.changes) {
    // Counts what is made and ignores what is freed, so the sum is enough in whatever order the
    // two come. Undoing a step that removed a point and made a connection needs 48, although the
    // connection gives back 24.
    if ((forwards && IsMade(c.kind)) || (!forwards && IsGone(c.kind))) need += HeapOf(c.kind);
  }
  return need;
}

void ApplyStep(Board* board, BoardHistory& history, const Step& step, bool forwards) {
  NoteBoardChanged(board);
  // Names, outlines and their vertices come back through no note of their own.
  JournalOthers(board);
  const auto& changes = step.changes;
  if (forwards) {
    for (const Change& c : changes) Apply(board, history, step, c, true);
  } else {
    // Later changes rest on earlier ones. If a step made a point and then a connection to it, the
    // connection must go first, because UnlinkConnection still lowers the refCount of its ends.
    for (auto c = changes.rbegin(); c != changes.rend(); ++c)
      Apply(board, history, step, *c, false);
  }
}
