#pragma once
// The findings as every output lists them: sorted by place (y, then x), each
// with the records it names.

#include <cstdint>
#include <vector>

#include "check/copper.h"

struct ListedThing {
  bool track = false;
  const Point* a = nullptr;  // a pad's point; a track's first end
  const Point* b = nullptr;  // a track's other end (the pad's point again)
  std::uint32_t slotA = 0;
  std::uint32_t slotB = 0;
  bool operator==(const ListedThing&) const = default;
};

struct ListedFinding {
  FindingKind kind = FindingKind::Short;
  EdgeWhy edgeWhy = EdgeWhy::Near;
  double x = 0;
  double y = 0;
  double gapNm = 0;
  std::uint32_t count = 0;
  int things = 1;
  ListedThing thing[2];
  // Bit for bit: a place computed another way differs.
  bool operator==(const ListedFinding& other) const;
};

// Sorted by y, then x (places that are not numbers last), then kind and records.
std::vector<ListedFinding> ListFindings(const CheckBoard& check);
// The order of that list.
bool FindingBefore(const ListedFinding& p, const ListedFinding& q);
