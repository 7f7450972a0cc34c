/*
 * Keeps findings in a vector of slots addressed by id, where dropped slots are chained through
 * next[0] for reuse. A live finding hangs in one linked list per thing it names, and the heads of
 * those lists belong to the caller. Because a thing can be first in one finding and second in
 * another, walking or patching a list asks SideOf at each finding which pair of links applies.
 */
#include "check/findings.h"

#include "check/two_lists.h"

namespace {

constexpr std::uint32_t kNoFinding = 0xFFFFFFFFu;

// Which of the finding's two links belongs to the list of `thing`.
int SideOf(const Finding& f, std::uint32_t thing) { return f.first == thing ? 0 : 1; }

std::uint32_t ThingAt(const Finding& f, int side) { return side == 0 ? f.first : f.second; }

// The two things of a finding must differ: with first equal to second, SideOf would answer side 0
// for both lists.
void Link(FindingStore& store, std::uint32_t id, int side, std::uint32_t& head) {
  LinkOnList(store.all, id, side, ThingAt(store.all[id], side), head, SideOf, kNoFinding);
}

void Unlink(FindingStore& store, std::uint32_t id, int side, std::uint32_t& head) {
  UnlinkFromList(store.all, id, side, ThingAt(store.all[id], side), head, SideOf, kNoFinding);
}

}  // namespace

std::string_view KindWord(FindingKind kind) {
  // Indexed by the kind's value, so the words must stay in the order of FindingKind.
  static constexpr std::string_view kWords[] = {"short",       "clearance", "edge",
                                                "zero-length", "double",    "stacked-pads"};
  return kWords[static_cast<int>(kind)];
}

// Leaves the callers' list heads as they are; they must be reset too, or they would name findings
// that are gone. The change counter goes on growing, so a cleared store still shows as changed.
void ClearFindings(FindingStore& store) {
  store.all.clear();
  store.free = kNoFinding;
  store.live = 0;
  ++store.changes;
}

std::uint32_t AddFinding(FindingStore& store, const Finding& finding, std::uint32_t& headOfFirst,
                         std::uint32_t* headOfSecond) {
  std::uint32_t id = store.free;
  if (id != kNoFinding) {
    // The next free slot has to be read before the new finding overwrites the link.
    store.free = store.all[id].next[0];
    store.all[id] = finding;
  } else {
    id = static_cast<std::uint32_t>(store.all.size());
    store.all.push_back(finding);
  }
  store.all[id].live = true;
  Link(store, id, 0, headOfFirst);
  if (headOfSecond != nullptr) Link(store, id, 1, *headOfSecond);
  ++store.live;
  ++store.changes;
  return id;
}

// The heads must be those of the same things as when the finding was added.
void DropFinding(FindingStore& store, std::uint32_t id, std::uint32_t& headOfFirst,
                 std::uint32_t* headOfSecond) {
  // Unlinking needs the old links, so it comes before next[0] is reused for the free chain.
  Unlink(store, id, 0, headOfFirst);
  if (headOfSecond != nullptr) Unlink(store, id, 1, *headOfSecond);
  Finding& f = store.all[id];
  f.live = false;
  f.next[0] = store.free;
  store.free = id;
  --store.live;
  ++store.changes;
}

// Walkers that drop findings must ask for the next one first, since a dropped finding's links no
// longer hold.
std::uint32_t NextFindingOf(const FindingStore& store, std::uint32_t id, std::uint32_t thing) {
  const Finding& f = store.all[id];
  return f.next[SideOf(f, thing)];
}
