#include "render/connection_layer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "edit/state.h"
#include "model/spatial_index.h"
#include "platform/graphics.h"
#include "render/colours.h"
#include "render/world_line.h"

namespace {

constexpr int kAreaWidth = kAreaRight - kAreaLeft + 1;
constexpr int kAreaHeight = kAreaBottom - kAreaTop + 1;
constexpr std::size_t kAreaPixels = std::size_t{kAreaWidth} * kAreaHeight;

struct LayerKey {
  const Board* board = nullptr;
  std::uint64_t revision = 0;
  ScreenMapping view{};
  bool operator==(const LayerKey&) const = default;
};

// The record: for every screen pixel the topmost connection there (an
// index into `owners` plus one, 0 for none) and that connection's colour
// without the mouse.
struct Layer {
  bool valid = false;
  LayerKey key;
  std::vector<std::uint32_t> owner;       // per screen pixel, row-major
  std::vector<std::uint8_t> plain;        // per screen pixel: the owner's colour
  std::vector<const Connection*> owners;  // connections that show somewhere
  const Connection* hover = nullptr;      // the hover connection last looked up
  std::uint32_t hoverOwner = 0;           // its number in `owner`, 0 if it shows nowhere
};
Layer layer;

// Drawn in list order, a line covers the lines before it; so walking from
// the tail, the first connection to reach a pixel is the one that shows
// there, and the walk can end as soon as every pixel of the area is taken.
void Build(const Board* board, const ScreenMapping& m) {
  layer.owner.assign(std::size_t{kScreenWidth} * kScreenHeight, 0);
  layer.plain.assign(std::size_t{kScreenWidth} * kScreenHeight, 0);
  layer.owners.clear();
  std::uint32_t* const owner = layer.owner.data();
  std::size_t untaken = kAreaPixels;
  const TwiceMapping twice = Twice(m);
  for (const Connection* c = OldestConnection(board); c != nullptr && untaken != 0; c = c->prev) {
    if (c->covered != 0) continue;
    PixelSegment s{};
    if (!MappedToArea(m, twice, c->pointA->x, c->pointA->y, c->pointB->x, c->pointB->y, s)) {
      continue;
    }
    std::uint32_t number = 0;
    WalkLineOnScreen(s.x1, s.y1, s.x2, s.y2, [&](int offset) {
      if (owner[offset] != 0) return;
      if (number == 0) {
        layer.owners.push_back(c);
        number = static_cast<std::uint32_t>(layer.owners.size());
      }
      owner[offset] = number;
      --untaken;
    });
  }
  std::vector<std::uint8_t> colours(layer.owners.size() + 1, 0);
  for (std::size_t i = 0; i < layer.owners.size(); ++i) {
    colours[i + 1] = static_cast<std::uint8_t>(PlainConnectionColour(board, layer.owners[i]));
  }
  for (std::size_t i = 0; i < layer.owner.size(); ++i) layer.plain[i] = colours[owner[i]];
  layer.hover = nullptr;
  layer.hoverOwner = 0;
}

std::uint32_t OwnerNumberOf(const Connection* c) {
  if (c == layer.hover) return layer.hoverOwner;
  const auto found = std::find(layer.owners.begin(), layer.owners.end(), c);
  layer.hover = c;
  layer.hoverOwner = found == layer.owners.end()
                         ? 0
                         : static_cast<std::uint32_t>(found - layer.owners.begin()) + 1;
  return layer.hoverOwner;
}

}  // namespace

void DrawConnectionLayer(const Board* board, const ScreenMapping& mapping, std::uint8_t* screen) {
  const LayerKey key{board, board->revision, mapping};
  if (!layer.valid || !(layer.key == key)) {
    Build(board, mapping);
    layer.key = key;
    layer.valid = true;
  }
  const Connection* hover = hoverConnection;
  const std::uint32_t hoverNumber = hover != nullptr ? OwnerNumberOf(hover) : 0;
  const std::uint8_t hoverColour =
      hover != nullptr ? ConnectionColourOf(hover, hover, board->connections) : 0;
  const std::uint32_t* const owner = layer.owner.data();
  const std::uint8_t* const plain = layer.plain.data();
  for (int y = kAreaTop; y <= kAreaBottom; ++y) {
    const int row = y * kScreenWidth;
    for (int i = row + kAreaLeft; i <= row + kAreaRight; ++i) {
      const std::uint32_t o = owner[i];
      if (o == 0) continue;
      screen[i] = o == hoverNumber ? hoverColour : plain[i];
    }
  }
}

void ForgetConnectionLayer() { layer = Layer{}; }
