/*
 * Keeps the tables of points and tracks that the rest of the check works on, and answers questions
 * about a thing whether it is a pad or a track. A track is stored under its two end slots, smaller
 * first, and is reachable in two ways: through a hash table by its ends, and through a linked list
 * at each end point. TakeTrack and DropTrack keep both ways in step. Freed track entries are
 * chained for reuse, so a track id is good only while its track lives.
 */
#include "check/copper.h"

#include "check/two_lists.h"
#include "model/pads.h"
#include "model/world_nm.h"

// CatchUp starts from scratch when this is false, so a setting that influences findings has to be
// compared here and filled in by CheckSettingsOf.
bool CheckSettings::operator==(const CheckSettings& other) const {
  return unitPm == other.unitPm && trackWidth == other.trackWidth && padWidth == other.padWidth &&
         clearance == other.clearance && edgeClearance == other.edgeClearance &&
         edgeMargin == other.edgeMargin && pads == other.pads &&
         edgeGroup.View() == other.edgeGroup.View();
}

CheckSettings CheckSettingsOf(const FabSettings& fab) {
  CheckSettings s;
  s.unitPm = fab.unitPm;
  s.trackWidth = fab.trackPm;  // half of it in picometres is that many half-picometres
  s.padWidth = fab.padPm;
  // A clearance is a full distance, not half a width, and so is doubled: 150,000,000 pm are
  // 300,000,000 half-picometres.
  s.clearance = 2 * fab.clearancePm;
  s.edgeClearance = 2 * fab.edgeClearancePm;
  s.edgeMargin = 2 * fab.edgeMarginPm;
  s.pads = fab.pads;
  s.edgeGroup = fab.edgeGroup;
  return s;
}

// ---------------------------------------------------------------- things

CentreLine CentreOf(const CheckBoard& check, Thing thing) {
  // A pad is a centre line of no length, which lets pads and tracks share the same geometry.
  if (!IsTrack(thing)) return {check.points[thing].at, check.points[thing].at};
  const CopperTrack& t = check.tracks[TrackOf(thing)];
  return {check.points[t.a].at, check.points[t.b].at};
}

std::int64_t WidthOf(const CheckBoard& check, Thing thing) {
  return IsTrack(thing) ? check.settings.trackWidth : check.settings.padWidth;
}

std::uint32_t NetOf(const CheckBoard& check, Thing thing) {
  // Either end would do, because a track joins its ends into one net.
  return check.points[IsTrack(thing) ? check.tracks[TrackOf(thing)].a : thing].net;
}

bool InRange(const CheckBoard& check, Thing thing) {
  if (!IsTrack(thing)) return check.points[thing].inRange;
  const CopperTrack& t = check.tracks[TrackOf(thing)];
  return check.points[t.a].inRange && check.points[t.b].inRange;
}

std::uint32_t& FindingsOf(CheckBoard& check, Thing thing) {
  return IsTrack(thing) ? check.tracks[TrackOf(thing)].findings : check.points[thing].findings;
}

bool ThingBefore(const CheckBoard& check, Thing a, Thing b) {
  if (IsTrack(a) != IsTrack(b)) return !IsTrack(a);
  if (!IsTrack(a)) return a < b;
  const CopperTrack& s = check.tracks[TrackOf(a)];
  const CopperTrack& t = check.tracks[TrackOf(b)];
  // Compared by end slots and not by track ids: ids depend on which entries were freed and reused,
  // so they can differ between a check kept current and one from scratch.
  return s.a != t.a ? s.a < t.a : s.b < t.b;
}

// ---------------------------------------------------------------- points

CopperPoint& EntryOf(CheckBoard& check, std::uint32_t slot) {
  // Growing may move the table, so references to other entries do not survive this call.
  if (slot >= check.points.size()) check.points.resize(slot + 1);
  return check.points[slot];
}

void RefreshPoint(CheckBoard& check, std::uint32_t slot) {
  CopperPoint& p = check.points[slot];
  const std::int64_t unit = check.settings.unitPm;
  p.inRange = WorldToNm(p.point->x, unit, p.at.x) && WorldToNm(p.point->y, unit, p.at.y);
  // If x fits and y does not, x has been written already; both are reset so that no half-converted
  // place remains.
  if (!p.inRange) p.at = {0, 0};
  p.pad = IsPad(*p.point, check.settings.pads);
}

// ---------------------------------------------------------------- tracks

namespace {

// The order of the ends changes the hash, so callers pass the smaller slot first. The shift brings
// high bits down, since the table uses the low ones.
std::uint64_t HashOfEnds(std::uint32_t a, std::uint32_t b) {
  std::uint64_t h = (std::uint64_t{a} << 32 | b) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

std::size_t HomeOf(const CheckBoard& check, std::uint32_t track) {
  const CopperTrack& t = check.tracks[track];
  // Masking works as a remainder because the table's size is a power of two: 64, doubled as it
  // grows.
  return HashOfEnds(t.a, t.b) & (check.trackSlots.size() - 1);
}

// Probes onward from the home slot; it ends because TakeTrack keeps the table at most half full.
void Insert(CheckBoard& check, std::uint32_t track) {
  const std::size_t mask = check.trackSlots.size() - 1;
  std::size_t slot = HomeOf(check, track);
  while (check.trackSlots[slot] != kNil) slot = (slot + 1) & mask;
  check.trackSlots[slot] = track;
}

void GrowSlots(CheckBoard& check) {
  std::vector<std::uint32_t> old = std::move(check.trackSlots);
  check.trackSlots.assign(std::max<std::size_t>(64, old.size() * 2), kNil);
  for (const std::uint32_t track : old) {
    // A track's home depends on the size of the table, so each one is placed anew.
    if (track != kNil) Insert(check, track);
  }
}

// Removal shifts the entries after it back, so no tombstones gather.
void Erase(CheckBoard& check, std::uint32_t track) {
  const std::size_t mask = check.trackSlots.size() - 1;
  std::size_t hole = HomeOf(check, track);
  while (check.trackSlots[hole] != track) hole = (hole + 1) & mask;
  check.trackSlots[hole] = kNil;
  for (std::size_t next = (hole + 1) & mask; check.trackSlots[next] != kNil;
       next = (next + 1) & mask) {
    const std::size_t home = HomeOf(check, check.trackSlots[next]);
    // An entry stays if its home lies after the hole, up to its own slot, going round the end of
    // the table. With the hole at 62 and the entry at 1, homes 63, 0 and 1 stay, while home 60
    // moves back, as a search from 60 would stop at the hole.
    const bool homeBetween =
        hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
    if (homeBetween) continue;
    check.trackSlots[hole] = check.trackSlots[next];
    check.trackSlots[next] = kNil;
    hole = next;
  }
}

// A track from a point to itself is on side 0 at that point, so it is linked and unlinked just
// once.
int SideAt(const CopperTrack& t, std::uint32_t slot) { return t.a == slot ? 0 : 1; }

void LinkAt(CheckBoard& check, std::uint32_t track, std::uint32_t slot) {
  LinkOnList(check.tracks, track, SideAt(check.tracks[track], slot), slot,
             check.points[slot].firstTrack, SideAt, kNil);
}

void UnlinkAt(CheckBoard& check, std::uint32_t track, std::uint32_t slot) {
  UnlinkFromList(check.tracks, track, SideAt(check.tracks[track], slot), slot,
                 check.points[slot].firstTrack, SideAt, kNil);
}

}  // namespace

std::uint32_t FindTrack(const CheckBoard& check, std::uint32_t slotA, std::uint32_t slotB) {
  // Before the first track the table is empty, and its size less one would be no usable mask.
  if (check.liveTracks == 0) return kNil;
  if (slotA > slotB) std::swap(slotA, slotB);
  const std::size_t mask = check.trackSlots.size() - 1;
  for (std::size_t slot = HashOfEnds(slotA, slotB) & mask; check.trackSlots[slot] != kNil;
       slot = (slot + 1) & mask) {
    const CopperTrack& t = check.tracks[check.trackSlots[slot]];
    if (t.a == slotA && t.b == slotB) return check.trackSlots[slot];
  }
  return kNil;
}

std::uint32_t TakeTrack(CheckBoard& check, std::uint32_t slotA, std::uint32_t slotB, bool& made) {
  if (slotA > slotB) std::swap(slotA, slotB);
  made = false;
  const std::uint32_t found = FindTrack(check, slotA, slotB);
  if (found != kNil) return found;
  made = true;
  std::uint32_t track = check.freeTracks;
  if (track != kNil) {
    // The next free entry is read before the reset below wipes the link.
    check.freeTracks = check.tracks[track].next[0];
  } else {
    track = static_cast<std::uint32_t>(check.tracks.size());
    check.tracks.emplace_back();
  }
  check.tracks[track] = CopperTrack{};
  check.tracks[track].a = slotA;
  check.tracks[track].b = slotB;
  // The first track makes 64 slots; the 33rd doubles them, as 2 * 33 exceeds 64. The new track is
  // not in the old table, so it is inserted after growing.
  if (2 * (check.liveTracks + 1) > check.trackSlots.size()) GrowSlots(check);
  Insert(check, track);
  ++check.liveTracks;
  LinkAt(check, track, slotA);
  if (slotB != slotA) LinkAt(check, track, slotB);
  return track;
}

void DropTrack(CheckBoard& check, std::uint32_t track) {
  // Unlinking and erasing find the track by its ends, so the entry is wiped last; the reset also
  // sets a to kNil, which marks it free.
  const CopperTrack t = check.tracks[track];
  UnlinkAt(check, track, t.a);
  if (t.b != t.a) UnlinkAt(check, track, t.b);
  Erase(check, track);
  --check.liveTracks;
  check.tracks[track] = CopperTrack{};
  check.tracks[track].next[0] = check.freeTracks;
  check.freeTracks = track;
}

std::uint32_t NextTrackAt(const CheckBoard& check, std::uint32_t track, std::uint32_t slot) {
  const CopperTrack& t = check.tracks[track];
  return t.next[SideAt(t, slot)];
}

std::uint32_t OtherEnd(const CheckBoard& check, std::uint32_t track, std::uint32_t slot) {
  const CopperTrack& t = check.tracks[track];
  return t.a == slot ? t.b : t.a;
}

std::uint32_t NextStamp(CheckBoard& check) {
  // New entries start with seen at 0, so 0 is not given out as a mark.
  if (++check.stamp == 0) {
    // After 2^32 marks the old ones could be taken for new: clear them.
    for (CopperPoint& p : check.points) p.seen = 0;
    for (CopperTrack& t : check.tracks) t.seen = 0;
    check.stamp = 1;
  }
  return check.stamp;
}

namespace {

template <typename T>
std::size_t BytesOf(const std::vector<T>& v) {
  // Capacity counts, not size, since that is what is allocated.
  return v.capacity() * sizeof(T);
}

}  // namespace

// The vectors are named one by one; a new one in CheckBoard or EdgeModel must be added here to be
// counted.
std::size_t CheckBytes(const CheckBoard& check) {
  const EdgeModel& e = check.edge;
  return sizeof(CheckBoard) + BytesOf(check.points) + BytesOf(check.tracks) +
         BytesOf(check.trackSlots) + BytesOf(check.netSizes) + BytesOf(check.freeNets) +
         BytesOf(check.findings.all) + BytesOf(e.shape.vertices) + BytesOf(e.shape.world) +
         BytesOf(e.shape.rings) + BytesOf(e.segments) + BytesOf(e.worldSegments) +
         BytesOf(e.ringOf) + BytesOf(e.cellStart) + BytesOf(e.cellSegments) + BytesOf(e.seen) +
         BytesOf(e.ringSeen) + BytesOf(e.ringInside);
}
