#include "check/findings.h"

namespace {

constexpr std::uint32_t kNoFinding = 0xFFFFFFFFu;

// Which of the finding's two links belongs to the list of `thing`.
int SideOf(const Finding& f, std::uint32_t thing) { return f.first == thing ? 0 : 1; }

void Link(FindingStore& store, std::uint32_t id, int side, std::uint32_t& head) {
  Finding& f = store.all[id];
  f.prev[side] = kNoFinding;
  f.next[side] = head;
  if (head != kNoFinding) {
    Finding& after = store.all[head];
    after.prev[SideOf(after, side == 0 ? f.first : f.second)] = id;
  }
  head = id;
}

void Unlink(FindingStore& store, std::uint32_t id, int side, std::uint32_t& head) {
  Finding& f = store.all[id];
  const std::uint32_t thing = side == 0 ? f.first : f.second;
  if (f.next[side] != kNoFinding) {
    Finding& after = store.all[f.next[side]];
    after.prev[SideOf(after, thing)] = f.prev[side];
  }
  if (f.prev[side] != kNoFinding) {
    Finding& before = store.all[f.prev[side]];
    before.next[SideOf(before, thing)] = f.next[side];
  } else {
    head = f.next[side];
  }
}

}  // namespace

std::string_view KindWord(FindingKind kind) {
  static constexpr std::string_view kWords[] = {"short",       "clearance", "edge",
                                                "zero-length", "double",    "stacked-pads"};
  return kWords[static_cast<int>(kind)];
}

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

void DropFinding(FindingStore& store, std::uint32_t id, std::uint32_t& headOfFirst,
                 std::uint32_t* headOfSecond) {
  Unlink(store, id, 0, headOfFirst);
  if (headOfSecond != nullptr) Unlink(store, id, 1, *headOfSecond);
  Finding& f = store.all[id];
  f.live = false;
  f.next[0] = store.free;
  store.free = id;
  --store.live;
  ++store.changes;
}

std::uint32_t NextFindingOf(const FindingStore& store, std::uint32_t id, std::uint32_t thing) {
  const Finding& f = store.all[id];
  return f.next[SideOf(f, thing)];
}
