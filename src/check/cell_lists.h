#pragma once
// Items listed by the cells of a grid that they cover, the items of a cell
// side by side: those of cell c are listed[start[c]] to listed[start[c + 1]].

#include <cstddef>
#include <cstdint>
#include <vector>

// `forCells(i, visit)` calls visit(cell) for every cell that item i covers.
template <typename ForCells>
void ListByCells(std::size_t cells, std::size_t items, ForCells&& forCells,
                 std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& listed) {
  start.assign(cells + 1, 0);
  for (std::size_t i = 0; i < items; ++i) forCells(i, [&](std::int64_t c) { ++start[c + 1]; });
  for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  listed.resize(start.back());
  std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
  for (std::size_t i = 0; i < items; ++i) {
    forCells(i, [&](std::int64_t c) { listed[fill[c]++] = static_cast<std::uint32_t>(i); });
  }
}
