/*
 * Replays a board's journal onto the kept check and judges again the copper it touched. CatchUp
 * first chooses between doing nothing, starting from scratch and following the journal. When it
 * follows, Apply updates points, tracks and nets entry by entry while slots and track ids gather
 * in Pending. Settle then refreshes the marked points, extends the marks to their tracks and hands
 * the things to Rejudge. Judging waits for the whole journal, because the records and the spatial
 * index show the board as it is now, not as it was at each entry.
 */
#include "check/catch_up.h"

#include <cmath>
#include <vector>

#include "check/board_edge.h"
#include "check/full_check.h"
#include "check/nets.h"
#include "check/rules.h"
#include "model/change_journal.h"
#include "model/spatial_index.h"
#include "model/state.h"

#ifdef CUPREX_INVARIANTS
#include <cstdio>
#include <cstdlib>

#include "check/finding_list.h"
#endif

namespace {

// The pointer may be stale, so it is compared with the listed boards and not read through. The
// serial tells apart a new board that was given the address of a freed one.
bool BoardExists(const Board* board, std::uint32_t serial) {
  for (const Board* b = BoardList; b != nullptr; b = b->next) {
    if (b == board && b->serial == serial) return true;
  }
  return false;
}

// The journal is emptied first: a check from scratch already sees what earlier entries did, and
// replaying them afterwards would count connections twice.
void Restart(CheckBoard& check, Board* board) {
  BoardJournal& journal = FollowBoard(board);
  journal = BoardJournal{};
  CheckFromScratch(check, board);
}

// What the journal's entries leave to be judged again.
struct Pending {
  std::uint32_t catchUp = 0;
  std::vector<std::uint32_t> points;
  std::vector<std::uint32_t> tracks;
  std::vector<std::uint32_t> moved;  // points a join or a split relabelled
};

// The dirty number keeps a slot from being listed twice. Freeing a point resets its entry, so a
// slot freed and taken again within one journal can be listed twice; Rejudge drops the old
// findings first, so the second pass replaces the first.
void MarkPoint(CheckBoard& check, Pending& pending, std::uint32_t slot) {
  if (check.points[slot].dirty == pending.catchUp) return;
  check.points[slot].dirty = pending.catchUp;
  pending.points.push_back(slot);
}

void MarkTrack(CheckBoard& check, Pending& pending, std::uint32_t track) {
  if (check.tracks[track].dirty == pending.catchUp) return;
  check.tracks[track].dirty = pending.catchUp;
  pending.tracks.push_back(track);
}

// The slot may lie past the end of the table or hold another point by now, so both are tested
// before an entry is trusted to match.
bool Holds(const CheckBoard& check, std::uint32_t slot, const Point* point) {
  return slot < check.points.size() && check.points[slot].point == point;
}

// ---------------------------------------------------------------- the entries
// Each false when the journal and what the check keeps disagree.

bool PointMade(CheckBoard& check, Pending& pending, const JournalEntry& e) {
  CopperPoint& entry = EntryOf(check, e.slotA);
  if (entry.point != nullptr) return false;
  entry = CopperPoint{};
  entry.point = e.pointA;
  GiveOwnNet(check, e.slotA);
  ++check.livePoints;
  MarkPoint(check, pending, e.slotA);
  return true;
}

bool PointGone(CheckBoard& check, const JournalEntry& e) {
  // A point may go only after its connections: a track still linked here would keep a slot that no
  // longer has a point.
  if (!Holds(check, e.slotA, e.pointA) || check.points[e.slotA].firstTrack != kNil) return false;
  // Findings and net are given up while the entry still holds their links; clearing it first would
  // lose the head of the findings and the net label.
  DropFindingsOf(check, Thing{e.slotA});
  ReleaseNet(check, e.slotA);
  check.points[e.slotA] = CopperPoint{};
  --check.livePoints;
  return true;
}

// A join made pairs of one net out of pairs of two: their findings go.
void DropPairsOfOneNet(CheckBoard& check, const std::vector<std::uint32_t>& moved) {
  for (const std::uint32_t slot : moved) {
    DropFindingsOf(check, Thing{slot}, WhichFindings::PairsOfOneNet);
    for (std::uint32_t t = check.points[slot].firstTrack; t != kNil;
         t = NextTrackAt(check, t, slot)) {
      DropFindingsOf(check, TrackThing(t), WhichFindings::PairsOfOneNet);
    }
  }
}

// Under the rule of ends, a point's connections decide whether it is a pad.
void MarkEnds(CheckBoard& check, Pending& pending, const JournalEntry& e) {
  if (check.settings.pads != PadRule::Ends) return;
  MarkPoint(check, pending, e.slotA);
  MarkPoint(check, pending, e.slotB);
}

bool ConnectionMade(CheckBoard& check, Pending& pending, const JournalEntry& e) {
  if (!Holds(check, e.slotA, e.pointA) || !Holds(check, e.slotB, e.pointB)) return false;
  bool made = false;
  const std::uint32_t track = TakeTrack(check, e.slotA, e.slotB, made);
  // Repeated connections share one track: A to B and then B to A give count 2, and removing one of
  // them leaves the track with count 1.
  ++check.tracks[track].count;
  MarkTrack(check, pending, track);
  // A track that was there before already held both ends in one net, so nets are joined only for a
  // new one.
  if (made) {
    JoinNets(check, e.slotA, e.slotB, pending.moved);
    DropPairsOfOneNet(check, pending.moved);
  }
  MarkEnds(check, pending, e);
  return true;
}

bool ConnectionGone(CheckBoard& check, Pending& pending, const JournalEntry& e) {
  if (!Holds(check, e.slotA, e.pointA) || !Holds(check, e.slotB, e.pointB)) return false;
  const std::uint32_t track = FindTrack(check, e.slotA, e.slotB);
  if (track == kNil) return false;
  if (--check.tracks[track].count == 0) {
    // Order matters: the findings hang on the track's entry, which DropTrack wipes, and the track
    // must be unlinked before the nets are looked at for a split.
    DropFindingsOf(check, TrackThing(track));
    DropTrack(check, track);
    SplitNets(check, e.slotA, e.slotB, pending.moved);
    // Copper that shared a net may now be too close to its former net, so the side that moved is
    // judged again; Settle adds the tracks at these points.
    for (const std::uint32_t slot : pending.moved) MarkPoint(check, pending, slot);
  } else {
    MarkTrack(check, pending, track);
  }
  MarkEnds(check, pending, e);
  return true;
}

bool Apply(CheckBoard& check, Pending& pending, const JournalEntry& e) {
  switch (e.kind) {
    case JournalKind::PointMade:
      return PointMade(check, pending, e);
    case JournalKind::PointGone:
      return PointGone(check, e);
    case JournalKind::PointChanged:
      if (Holds(check, e.slotA, e.pointA)) MarkPoint(check, pending, e.slotA);
      return true;
    case JournalKind::ConnectionMade:
      return ConnectionMade(check, pending, e);
    case JournalKind::ConnectionGone:
      return ConnectionGone(check, pending, e);
  }
  return false;
}

// ---------------------------------------------------------------- judging again

struct Neighbours {
  CheckBoard* check;
  std::uint32_t stamp;
  std::vector<Thing> found;
};

void OfferPad(Point* point, void* context) {
  Neighbours& n = *static_cast<Neighbours*>(context);
  const std::uint32_t slot = point->indexSlot;
  if (Holds(*n.check, slot, point) && n.check->points[slot].pad) n.found.push_back(Thing{slot});
}

void OfferTrack(const IndexedSegment& segment, void* context) {
  Neighbours& n = *static_cast<Neighbours*>(context);
  // Several connections between the same points lead to one track, and the stamp lets it be
  // collected once per query.
  const std::uint32_t track = FindTrack(*n.check, segment.a->indexSlot, segment.b->indexSlot);
  if (track == kNil || n.check->tracks[track].seen == n.stamp) return;
  n.check->tracks[track].seen = n.stamp;
  n.found.push_back(TrackThing(track));
}

// The world box around the thing's centre within which other copper may
// come too close to it. Rounding to the file's decimals and to nanometres
// moves a place by less than the slack.
WorldBox ReachOf(const CheckBoard& check, Thing thing) {
  const CheckSettings& s = check.settings;
  const double nmPerUnit = static_cast<double>(s.unitPm) / 1000.0;
  double reachNm = 2;
  // While one net holds every point, no copper of another can be near:
  // only things at the same places are looked for.
  if (check.netSizes[NetOf(check, thing)] != check.livePoints) {
    const std::int64_t widest = s.trackWidth > s.padWidth ? s.trackWidth : s.padWidth;
    reachNm += static_cast<double>(WidthOf(check, thing) + widest + s.clearance) / kHalfPmPerNm;
  }
  const double reach = reachNm / nmPerUnit + 1e-4;
  const WorldLine w = WorldCentreOf(check, thing);
  return {std::fmin(w.a.x, w.b.x) - reach, std::fmin(w.a.y, w.b.y) - reach,
          std::fmax(w.a.x, w.b.x) + reach, std::fmax(w.a.y, w.b.y) + reach};
}

void JudgeNeighbours(CheckBoard& check, const Board* board, Thing thing,
                     std::vector<Finding>& found) {
  Neighbours n{&check, NextStamp(check), {}};
  const WorldBox box = ReachOf(check, thing);
  VisitPoints(board, box, OfferPad, &n);
  VisitSegments(board, box, OfferTrack, &n);
  for (const Thing other : n.found) JudgePair(check, thing, other, found);
}

void Rejudge(CheckBoard& check, const Board* board, Thing thing, std::vector<Finding>& found) {
  // Old findings go before the pad test, so a point that has stopped being a pad keeps none.
  DropFindingsOf(check, thing);
  if (!IsTrack(thing) && !check.points[thing].pad) return;
  found.clear();
  JudgeThing(check, thing, found);
  // Copper that cannot be placed has a centre at 0, 0 or an end there, so its distance to
  // neighbours would mean nothing.
  if (InRange(check, thing)) JudgeNeighbours(check, board, thing, found);
  for (const Finding& f : found) KeepFinding(check, f);
}

// The copper of the points and tracks marked, judged on the board as it is.
void Settle(CheckBoard& check, const Board* board, Pending& pending, bool othersChanged) {
  std::vector<Thing> things;
  for (const std::uint32_t slot : pending.points) {
    // The point was marked and then freed later in the same journal.
    if (check.points[slot].point == nullptr) continue;
    RefreshPoint(check, slot);
    things.push_back(Thing{slot});
    for (std::uint32_t t = check.points[slot].firstTrack; t != kNil;
         t = NextTrackAt(check, t, slot)) {
      // A moved point moves its tracks with it, so this loop must finish before the list of tracks
      // is read below.
      MarkTrack(check, pending, t);
    }
  }
  for (const std::uint32_t t : pending.tracks) {
    // Freed entries have a = kNil. An id freed and reused stands for the new track and is judged
    // as such.
    if (check.tracks[t].a != kNil) things.push_back(TrackThing(t));
  }
  // The rectangle around the copper moves with any of it, made or gone.
  const bool followsCopper = check.edge.aroundCopper && RectangleMeasured(check.settings);
  if ((othersChanged || followsCopper) && RefreshEdge(check, board)) {
    RejudgeAllEdges(check);
  }
  std::vector<Finding> found;
  for (const Thing thing : things) Rejudge(check, board, thing, found);
}

#ifdef CUPREX_INVARIANTS
// What was kept current is what a check from scratch finds.
void CheckAgainstScratch(const CheckBoard& check, const Board* board) {
  CheckBoard scratch;
  CheckFromScratch(scratch, board);
  if (ListFindings(scratch) != ListFindings(check)) {
    std::fprintf(stderr, "cuprex: invariant violated: the findings kept current are a check's\n");
    std::abort();
  }
}
#endif

}  // namespace

void ForgetCheck(CheckBoard& check) {
  // The board may have been freed since the last catch-up, so it is looked up before it is
  // touched.
  if (check.board != nullptr && BoardExists(check.board, check.serial)) {
    StopFollowingBoard(const_cast<Board*>(check.board));
  }
  check = CheckBoard{};
}

void CatchUp(CheckBoard& check, Board* board) {
  if (board == nullptr) return ForgetCheck(check);
  if (check.board != board || check.serial != board->serial || board->journal == nullptr) {
    // The old board, if it is still there, must stop being followed before the check turns to
    // another.
    ForgetCheck(check);
    return Restart(check, board);
  }
  BoardJournal& journal = *board->journal;
  // Entries of an overflowed journal are incomplete, and new settings can change findings on
  // copper that no entry mentions.
  if (journal.overflowed || !(CheckSettingsOf(board->fab) == check.settings)) {
    return Restart(check, board);
  }
  if (journal.entries.empty() && !journal.othersChanged) return;
  // A check that kept only some of its findings keeps the first it finds.
  if (check.capped) return Restart(check, board);
  Pending pending;
  if (++check.catchUps == 0) return Restart(check, board);  // the marks would repeat
  pending.catchUp = check.catchUps;
  for (const JournalEntry& e : journal.entries) {
    // Some entries may have been applied by now, leaving the check halfway; starting over rebuilds
    // it and empties the journal.
    if (!Apply(check, pending, e)) return Restart(check, board);
  }
  // Copied out because the journal is cleared before Settle needs the answer.
  const bool othersChanged = journal.othersChanged;
  journal.entries.clear();
  journal.othersChanged = false;
  Settle(check, board, pending, othersChanged);
  // Judging may itself have passed the limit, and which findings were kept would then depend on
  // the order of the changes.
  if (check.capped) return Restart(check, board);
#ifdef CUPREX_INVARIANTS
  CheckAgainstScratch(check, board);
#endif
}
