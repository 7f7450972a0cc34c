/*
 * Judges single pieces of copper and pairs of them, and keeps the resulting findings on the lists
 * of the things they name. The judging functions only append to the caller's `out`; KeepFinding
 * stores a finding, and DropFindingsOf removes those that a change has made stale. Whether two
 * things touch or come too close is decided on exact centre lines, while world coordinates give
 * the places to show.
 */
#include "check/rules.h"

#include <utility>

namespace {

Finding FindingOf(FindingKind kind, Thing first, Thing second, WorldXY place) {
  Finding f;
  f.kind = kind;
  f.first = first;
  f.second = second;
  f.x = place.x;
  f.y = place.y;
  return f;
}

WorldXY PlaceOf(const Point* p) { return {p->x, p->y}; }

WorldXY Middle(WorldXY p, WorldXY q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2}; }

// The place of a track's end that the export cannot place, else its first.
WorldXY OutOfRangePlace(const CheckBoard& check, Thing thing) {
  if (!IsTrack(thing)) return PlaceOf(check.points[thing].point);
  const CopperTrack& t = check.tracks[TrackOf(thing)];
  const std::uint32_t slot = check.points[t.a].inRange ? t.b : t.a;
  return PlaceOf(check.points[slot].point);
}

// The head of the findings of the finding's second thing; null for one thing.
std::uint32_t* HeadOfSecond(CheckBoard& check, const Finding& f) {
  return f.second == kNoThing ? nullptr : &FindingsOf(check, f.second);
}

// Direction does not count: a track from p to q lies on the same places as one from q to p.
bool SamePlaces(const CentreLine& s, const CentreLine& t) {
  return (s.a == t.a && s.b == t.b) || (s.a == t.b && s.b == t.a);
}

// Short or clearance between two things of different nets.
void JudgeCopper(CheckBoard& check, Thing a, Thing b, std::vector<Finding>& out) {
  const CentreLine ca = CentreOf(check, a);
  const CentreLine cb = CentreOf(check, b);
  // Copper reaches half its width from the centre line, and half a width in half-picometres is the
  // same number as the whole width in picometres. Two tracks 0.2 mm wide give 400,000,000, which
  // is 200,000 nm between centres: at that distance they just touch.
  const std::int64_t touch = WidthOf(check, a) + WidthOf(check, b);
  FindingKind kind = FindingKind::Short;
  // Exactly touching counts as a short, and a gap of exactly the clearance passes. A clearance of
  // 0 leaves nothing between the two limits, so the second comparison is skipped.
  if (CompareDistance(ca, cb, touch) > 0) {
    if (check.settings.clearance == 0 ||
        CompareDistance(ca, cb, touch + check.settings.clearance) >= 0) {
      return;
    }
    kind = FindingKind::Clearance;
  }
  WorldXY onA{};
  WorldXY onB{};
  ClosestPoints(WorldCentreOf(check, a), WorldCentreOf(check, b), SegmentsMeet(ca, cb),
                Parallel(ca, cb), onA, onB);
  Finding f = FindingOf(kind, a, b, Middle(onA, onB));
  if (kind == FindingKind::Clearance) {
    // The gap runs from copper to copper: centres 300,000 nm apart with a `touch` of 400,000,000
    // leave 100,000 nm.
    f.gapNm = DistanceNm(ca, cb) - static_cast<double>(touch) / kHalfPmPerNm;
  }
  out.push_back(f);
}

}  // namespace

// Makes just the findings that WhichFindings::AgainstEdge drops, so a thing can be judged against
// the edge again while its other findings stay.
void JudgeEdge(CheckBoard& check, Thing thing, std::vector<Finding>& out) {
  const EdgeVerdict verdict =
      JudgeAgainstEdge(check.edge, CentreOf(check, thing), WorldCentreOf(check, thing),
                       WidthOf(check, thing), check.settings.edgeClearance);
  if (!verdict.finding) return;
  Finding f = FindingOf(FindingKind::Edge, thing, kNoThing, verdict.place);
  f.edgeWhy = verdict.outside ? EdgeWhy::Outside : EdgeWhy::Near;
  f.gapNm = verdict.gapNm;
  out.push_back(f);
}

// A pad gives a line whose two ends coincide, so callers treat pads and tracks alike.
WorldLine WorldCentreOf(const CheckBoard& check, Thing thing) {
  if (!IsTrack(thing)) {
    const WorldXY p = PlaceOf(check.points[thing].point);
    return {p, p};
  }
  const CopperTrack& t = check.tracks[TrackOf(thing)];
  return {PlaceOf(check.points[t.a].point), PlaceOf(check.points[t.b].point)};
}

void JudgeThing(CheckBoard& check, Thing thing, std::vector<Finding>& out) {
  // Copper out of range gets this one finding and no other: the exact tests need coordinates
  // within their limits.
  if (!InRange(check, thing)) {
    Finding f = FindingOf(FindingKind::Edge, thing, kNoThing, OutOfRangePlace(check, thing));
    f.edgeWhy = EdgeWhy::OutOfRange;
    out.push_back(f);
    return;
  }
  if (IsTrack(thing)) {
    const CentreLine centre = CentreOf(check, thing);
    if (centre.a == centre.b) {
      out.push_back(
          FindingOf(FindingKind::ZeroLength, thing, kNoThing, WorldCentreOf(check, thing).a));
    }
    // A track drawn repeatedly is one thing with a count, so no pair would reveal it. JudgePair
    // reports separate tracks that lie on the same places.
    const std::uint32_t count = check.tracks[TrackOf(thing)].count;
    if (count > 1) {
      const WorldLine world = WorldCentreOf(check, thing);
      out.push_back(FindingOf(FindingKind::Double, thing, kNoThing, Middle(world.a, world.b)));
      out.back().count = count;
    }
  }
  JudgeEdge(check, thing, out);
}

void JudgePair(CheckBoard& check, Thing a, Thing b, std::vector<Finding>& out) {
  if (a == b || !InRange(check, a) || !InRange(check, b)) return;
  // A fixed order gives the same first and second whichever way the pair came in; KeepFinding
  // relies on it to recognise a finding it already has.
  if (ThingBefore(check, b, a)) std::swap(a, b);
  const CentreLine ca = CentreOf(check, a);
  const CentreLine cb = CentreOf(check, b);
  if (IsTrack(a) == IsTrack(b) && SamePlaces(ca, cb)) {
    const WorldLine world = WorldCentreOf(check, a);
    const FindingKind kind = IsTrack(a) ? FindingKind::Double : FindingKind::StackedPads;
    out.push_back(FindingOf(kind, a, b, Middle(world.a, world.b)));
  }
  // Copper of one net may touch. Stacked pads of different nets get two findings, the stack and
  // the short.
  if (NetOf(check, a) != NetOf(check, b)) JudgeCopper(check, a, b, out);
}

void KeepFinding(CheckBoard& check, const Finding& finding) {
  if (check.findings.live >= kMostFindings) {
    check.capped = true;
    return;
  }
  // Searching the first thing's list is enough, since every finding is linked there. Place and gap
  // are not compared: a finding already kept stays as it was, so one that has moved must be
  // dropped before its new form is kept.
  std::uint32_t& first = FindingsOf(check, finding.first);
  for (std::uint32_t id = first; id != kNil;
       id = NextFindingOf(check.findings, id, finding.first)) {
    const Finding& kept = check.findings.all[id];
    if (kept.kind == finding.kind && kept.first == finding.first && kept.second == finding.second) {
      return;
    }
  }
  AddFinding(check.findings, finding, first, HeadOfSecond(check, finding));
}

namespace {

// Compares the nets as they are labelled now, so PairsOfOneNet is of use only after a join has
// relabelled the points.
bool Drops(const CheckBoard& check, const Finding& f, WhichFindings which) {
  switch (which) {
    case WhichFindings::All:
      return true;
    case WhichFindings::PairsOfOneNet:
      return (f.kind == FindingKind::Short || f.kind == FindingKind::Clearance) &&
             NetOf(check, f.first) == NetOf(check, f.second);
    case WhichFindings::AgainstEdge:
      return f.kind == FindingKind::Edge && f.edgeWhy != EdgeWhy::OutOfRange;
  }
  return false;
}

}  // namespace

void DropFindingsOf(CheckBoard& check, Thing thing, WhichFindings which) {
  for (std::uint32_t id = FindingsOf(check, thing); id != kNil;) {
    // The copy and the next id are taken before the drop, which unlinks the record. Both heads are
    // passed on, so the finding leaves the other thing's list too.
    const Finding f = check.findings.all[id];
    const std::uint32_t next = NextFindingOf(check.findings, id, thing);
    if (Drops(check, f, which)) {
      DropFinding(check.findings, id, FindingsOf(check, f.first), HeadOfSecond(check, f));
    }
    id = next;
  }
}
