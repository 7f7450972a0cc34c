#include "check/nets.h"

#include <utility>

namespace {

std::uint32_t NewNet(CheckBoard& check) {
  if (!check.freeNets.empty()) {
    const std::uint32_t net = check.freeNets.back();
    check.freeNets.pop_back();
    return net;
  }
  check.netSizes.push_back(0);
  return static_cast<std::uint32_t>(check.netSizes.size() - 1);
}

void Shrink(CheckBoard& check, std::uint32_t net, std::uint32_t by) {
  check.netSizes[net] -= by;
  if (check.netSizes[net] == 0) check.freeNets.push_back(net);
}

// Every point reachable from `start` that has its label, into `reached`
// (start first), marked with `stamp`. A work list: a chain of any length
// takes no stack.
void Reach(CheckBoard& check, std::uint32_t start, std::uint32_t stamp,
           std::vector<std::uint32_t>& reached) {
  const std::uint32_t net = check.points[start].net;
  reached.clear();
  reached.push_back(start);
  check.points[start].seen = stamp;
  for (std::size_t i = 0; i < reached.size(); ++i) {
    const std::uint32_t slot = reached[i];
    for (std::uint32_t t = check.points[slot].firstTrack; t != kNil;
         t = NextTrackAt(check, t, slot)) {
      const std::uint32_t other = OtherEnd(check, t, slot);
      if (check.points[other].seen == stamp || check.points[other].net != net) continue;
      check.points[other].seen = stamp;
      reached.push_back(other);
    }
  }
}

void Relabel(CheckBoard& check, const std::vector<std::uint32_t>& slots, std::uint32_t net) {
  for (const std::uint32_t slot : slots) check.points[slot].net = net;
  check.netSizes[net] += static_cast<std::uint32_t>(slots.size());
}

// One search from each end, a step of each in turn: the one that runs out
// first has found all of its side, which is then no larger than what the
// other has seen; a search that meets the other's marks ends both.
struct Search {
  std::vector<std::uint32_t> found;
  std::size_t next = 0;
  std::uint32_t stamp = 0;
  bool Done() const { return next == found.size(); }
};

// Takes one point of the search; true when it met the other search.
bool Step(CheckBoard& check, Search& search, std::uint32_t otherStamp) {
  const std::uint32_t slot = search.found[search.next++];
  for (std::uint32_t t = check.points[slot].firstTrack; t != kNil;
       t = NextTrackAt(check, t, slot)) {
    const std::uint32_t other = OtherEnd(check, t, slot);
    const std::uint32_t seen = check.points[other].seen;
    if (seen == otherStamp) return true;
    if (seen == search.stamp) continue;
    check.points[other].seen = search.stamp;
    search.found.push_back(other);
  }
  return false;
}

}  // namespace

void LabelAllNets(CheckBoard& check) {
  check.netSizes.clear();
  check.freeNets.clear();
  for (CopperPoint& p : check.points) p.net = kNil;
  const std::uint32_t stamp = NextStamp(check);
  std::vector<std::uint32_t> reached;
  for (std::uint32_t slot = 0; slot < check.points.size(); ++slot) {
    if (check.points[slot].point == nullptr || check.points[slot].seen == stamp) continue;
    Reach(check, slot, stamp, reached);
    Relabel(check, reached, NewNet(check));
  }
}

void GiveOwnNet(CheckBoard& check, std::uint32_t slot) {
  const std::uint32_t net = NewNet(check);
  check.points[slot].net = net;
  check.netSizes[net] = 1;
}

void ReleaseNet(CheckBoard& check, std::uint32_t slot) {
  Shrink(check, check.points[slot].net, 1);
  check.points[slot].net = kNil;
}

void JoinNets(CheckBoard& check, std::uint32_t slotA, std::uint32_t slotB,
              std::vector<std::uint32_t>& moved) {
  moved.clear();
  const std::uint32_t netA = check.points[slotA].net;
  const std::uint32_t netB = check.points[slotB].net;
  if (netA == netB) return;
  const bool aSmaller = check.netSizes[netA] < check.netSizes[netB];
  const std::uint32_t from = aSmaller ? netA : netB;
  const std::uint32_t into = aSmaller ? netB : netA;
  // The new track is linked already: the search keeps to the old label.
  Reach(check, aSmaller ? slotA : slotB, NextStamp(check), moved);
  Shrink(check, from, static_cast<std::uint32_t>(moved.size()));
  Relabel(check, moved, into);
}

void SplitNets(CheckBoard& check, std::uint32_t slotA, std::uint32_t slotB,
               std::vector<std::uint32_t>& moved) {
  moved.clear();
  if (slotA == slotB) return;
  Search a;
  Search b;
  a.stamp = NextStamp(check);
  b.stamp = NextStamp(check);
  a.found.push_back(slotA);
  b.found.push_back(slotB);
  check.points[slotA].seen = a.stamp;
  check.points[slotB].seen = b.stamp;
  for (;;) {
    if (a.Done() || b.Done()) break;
    if (Step(check, a, b.stamp) || Step(check, b, a.stamp)) return;
  }
  moved = std::move(a.Done() ? a.found : b.found);
  const std::uint32_t old = check.points[moved[0]].net;
  Shrink(check, old, static_cast<std::uint32_t>(moved.size()));
  Relabel(check, moved, NewNet(check));
}

std::size_t NetCount(const CheckBoard& check) {
  return check.netSizes.size() - check.freeNets.size();
}
