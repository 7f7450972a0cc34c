#pragma once
// Boards for the benchmarks: points on a grid, each joined to its right and
// lower neighbours, so a board of n points has about 2n connections.

#include <cmath>
#include <vector>

#include "model/create.h"
#include "model/state.h"
#include "shell/program_state.h"

// Puts the program back in its start-up state and makes the current board.
// `spacing` is the world distance between grid neighbours: small keeps the
// whole board inside the view at zoom 100.
inline void MakeGridBoard(int pointCount, double spacing) {
  ResetProgramState();
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  const int width = static_cast<int>(std::ceil(std::sqrt(pointCount * 2.0)));
  std::vector<Point*> points(static_cast<std::size_t>(pointCount));
  for (int i = 0; i < pointCount; ++i) {
    const double x = (i % width - width / 2) * spacing;
    const double y = (i / width - pointCount / width / 2) * spacing / 2;
    NewPoint(points[static_cast<std::size_t>(i)], currentBoard, currentGroup, x, y, 0);
  }
  Connection* c = nullptr;
  for (int i = 0; i < pointCount; ++i) {
    Point* p = points[static_cast<std::size_t>(i)];
    if (i + 1 < pointCount)
      NewConnection(c, currentBoard, p, points[static_cast<std::size_t>(i + 1)]);
    if (i + width < pointCount) {
      NewConnection(c, currentBoard, p, points[static_cast<std::size_t>(i + width)]);
    }
  }
}
