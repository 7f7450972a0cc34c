/*
 * Copies the live findings out of the check's store into a list of their own and sorts it. The
 * things a finding names are resolved through the check's tracks and points to slots and board
 * points. FindingBefore is the sort's order and can be used alone. The entries point to the
 * board's points, so a list must not outlive them.
 */
#include "check/finding_list.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "model/types.h"

namespace {

// A pad's thing number is its own point slot, so it serves as both ends; a track's leads through
// TrackOf to a record with two slots.
ListedThing ListedOf(const CheckBoard& check, Thing thing) {
  ListedThing listed;
  listed.track = IsTrack(thing);
  if (listed.track) {
    const CopperTrack& t = check.tracks[TrackOf(thing)];
    listed.slotA = t.a;
    listed.slotB = t.b;
  } else {
    listed.slotA = listed.slotB = thing;
  }
  listed.a = check.points[listed.slotA].point;
  listed.b = check.points[listed.slotB].point;
  return listed;
}

// A place that is no number sorts after every one that is.
auto PlaceKey(double v) { return std::make_tuple(std::isnan(v), std::isnan(v) ? 0.0 : v); }

auto ThingKey(const ListedThing& t) { return std::make_tuple(t.track, t.slotA, t.slotB); }

}  // namespace

// NaN compares false with everything, which would break the strict weak ordering std::sort needs;
// PlaceKey's flag and its 0.0 in place of NaN keep the order sound.
bool FindingBefore(const ListedFinding& p, const ListedFinding& q) {
  const auto key = [](const ListedFinding& f) {
    return std::make_tuple(PlaceKey(f.y), PlaceKey(f.x), f.kind, ThingKey(f.thing[0]), f.things,
                           ThingKey(f.thing[1]));
  };
  return key(p) < key(q);
}

bool ListedFinding::operator==(const ListedFinding& other) const {
  return kind == other.kind && edgeWhy == other.edgeWhy && SameBits(x, other.x) &&
         SameBits(y, other.y) && SameBits(gapNm, other.gapNm) && count == other.count &&
         things == other.things && thing[0] == other.thing[0] && thing[1] == other.thing[1];
}

std::vector<ListedFinding> ListFindings(const CheckBoard& check) {
  std::vector<ListedFinding> list;
  list.reserve(check.findings.live);
  for (const Finding& f : check.findings.all) {
    // Dropped findings keep their slot in the store until it is reused, so they are passed over
    // here.
    if (!f.live) continue;
    ListedFinding listed;
    listed.kind = f.kind;
    listed.edgeWhy = f.edgeWhy;
    listed.x = f.x;
    listed.y = f.y;
    listed.gapNm = f.gapNm;
    listed.count = f.count;
    listed.thing[0] = ListedOf(check, f.first);
    // For a finding of one thing, things stays 1 and thing[1] keeps its defaults, so comparisons
    // of it have fixed values to read.
    if (f.second != kNoThing) {
      listed.things = 2;
      listed.thing[1] = ListedOf(check, f.second);
    }
    list.push_back(listed);
  }
  std::sort(list.begin(), list.end(), FindingBefore);
  return list;
}
