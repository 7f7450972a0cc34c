#pragma once
// The floor of a pass: segments mapped through the view, rounded and drawn
// with a plain Bresenham into a byte buffer, from an array made beforehand.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/graphics.h"
#include "view/state.h"

// A segment in world coordinates, and its colour.
struct FloorSegment {
  double x1, y1, x2, y2;
  std::uint8_t colour;
};

inline void FloorLine(std::uint8_t* pixels, int x0, int y0, int x1, int y1, std::uint8_t colour) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    pixels[y0 * kScreenWidth + x0] = colour;
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// The benchmark's loop: every segment drawn through the current view.
inline void DrawFloor(benchmark::State& state, const std::vector<FloorSegment>& segments) {
  std::vector<std::uint8_t> pixels(kScreenWidth * kScreenHeight, 0);
  const double scale = zoom / 100.0;
  const double ox = originX;
  const double oy = originY;
  const double cx = centreX;
  const double cy = centreY;
  for (auto _ : state) {
    for (const FloorSegment& s : segments) {
      FloorLine(pixels.data(), static_cast<int>((s.x1 - ox) * scale + cx + 0.5),
                static_cast<int>((s.y1 - oy) * scale + cy + 0.5),
                static_cast<int>((s.x2 - ox) * scale + cx + 0.5),
                static_cast<int>((s.y2 - oy) * scale + cy + 0.5), s.colour);
    }
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
