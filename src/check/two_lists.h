#pragma once
// Records that stand on two lists at once, one at each of their two ends (a
// track on the lists of both its points, a finding on those of both its
// things): `next[side]` and `prev[side]` link a record on the list of the
// end `side`, and `sideOf(record, key)` says which side a record's end with
// that key is. Records are indices into `all`; `nil` is none.

#include <cstdint>
#include <vector>

// Puts the record at the head of the list of its end `side`, whose key is `key`.
template <class Record, class SideOf>
void LinkOnList(std::vector<Record>& all, std::uint32_t id, int side, std::uint32_t key,
                std::uint32_t& head, SideOf sideOf, std::uint32_t nil) {
  Record& r = all[id];
  r.prev[side] = nil;
  r.next[side] = head;
  if (head != nil) all[head].prev[sideOf(all[head], key)] = id;
  head = id;
}

// Takes the record off the list of its end `side`.
template <class Record, class SideOf>
void UnlinkFromList(std::vector<Record>& all, std::uint32_t id, int side, std::uint32_t key,
                    std::uint32_t& head, SideOf sideOf, std::uint32_t nil) {
  Record& r = all[id];
  if (r.next[side] != nil) {
    Record& after = all[r.next[side]];
    after.prev[sideOf(after, key)] = r.prev[side];
  }
  if (r.prev[side] != nil) {
    Record& before = all[r.prev[side]];
    before.next[sideOf(before, key)] = r.next[side];
  } else {
    head = r.next[side];
  }
}
