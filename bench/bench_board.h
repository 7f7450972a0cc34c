#pragma once
// Boards for the benchmarks: points on a grid, each joined to its right and
// lower neighbours, so a board of n points has about 2n connections.

#include <cmath>
#include <cstdint>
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

// 65,535 points at random in the view at zoom 100 and as many connections
// between random points as the accounted heap holds (about 2.7 million):
// the largest board a file can give.
inline void MakeHeapFillingBoard(std::int64_t connections) {
  ResetProgramState();
  NewBoard(currentBoard);
  NewGroup(currentGroup, currentBoard, nullptr);
  std::uint64_t seed = 20;
  auto next = [&seed] {  // splitmix64
    std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  std::vector<Point*> points(kMaxPointsPerBoard);
  for (Point*& p : points) {
    NewPoint(p, currentBoard, currentGroup, static_cast<double>(next() % 601) - 300,
             static_cast<double>(next() % 331) - 165, 0);
  }
  Connection* c = nullptr;
  for (std::int64_t i = 0; i < connections; ++i) {
    NewConnection(c, currentBoard, points[next() % points.size()], points[next() % points.size()]);
  }
}

// The board of long tracks: 65,535 points at random in the view at zoom 100
// and 130,000 connections between random points (most of them hundreds of
// world units long), as the heap-filling board is made.
inline constexpr std::int64_t kLongTracks = 130000;
inline void MakeLongTracksBoard() { MakeHeapFillingBoard(kLongTracks); }

// What the heap holds once the points are made, less a margin for the pass.
inline std::int64_t HeapFillingConnections() {
  return (std::int64_t{64} * 1024 * 1024 - 256 - kMaxPointsPerBoard * 48 - 4096) / 24;
}
