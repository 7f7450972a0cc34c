#pragma once
// The findings of the design check, each in the lists of the things it
// names, so that a thing that changes drops its own and nothing else is
// looked at.

#include <cstdint>
#include <string_view>
#include <vector>

// In the order in which a pair of things is judged: the first of short and
// clearance that applies; the drawing mistakes besides.
enum class FindingKind : std::uint8_t { Short, Clearance, Edge, ZeroLength, Double, StackedPads };

// The kind as every output names it ("short", "stacked-pads").
std::string_view KindWord(FindingKind kind);

// What an edge finding says of its copper.
enum class EdgeWhy : std::uint8_t {
  Near,        // closer to the edge than the least distance, or across it
  Outside,     // wholly beyond the edge
  OutOfRange,  // beyond what the fab files can place (+-9999.999999 mm)
};

struct Finding {
  FindingKind kind = FindingKind::Short;
  EdgeWhy edgeWhy = EdgeWhy::Near;
  std::uint32_t first = 0;   // the things named (copper.h's Thing)
  std::uint32_t second = 0;  // 0xFFFFFFFF for a finding of one thing
  double x = 0;              // the place, in world coordinates
  double y = 0;
  double gapNm = 0;         // clearance and edge: the gap between the copper
  std::uint32_t count = 0;  // double: connections drawn between the same points
  // The links of the lists of `first` and of `second` (or the next free).
  std::uint32_t next[2] = {0, 0};
  std::uint32_t prev[2] = {0, 0};
  bool live = false;
};

struct FindingStore {
  std::vector<Finding> all;
  std::uint32_t free = 0xFFFFFFFFu;
  std::size_t live = 0;
  std::uint64_t changes = 0;  // grows with every finding added or dropped
};

void ClearFindings(FindingStore& store);
// Adds the finding to the lists whose heads are given (headOfSecond null for
// one thing); returns its id.
std::uint32_t AddFinding(FindingStore& store, const Finding& finding, std::uint32_t& headOfFirst,
                         std::uint32_t* headOfSecond);
// Unlinks it from both lists (their heads given) and frees it.
void DropFinding(FindingStore& store, std::uint32_t id, std::uint32_t& headOfFirst,
                 std::uint32_t* headOfSecond);
// The finding after `id` in the list of `thing`.
std::uint32_t NextFindingOf(const FindingStore& store, std::uint32_t id, std::uint32_t thing);
