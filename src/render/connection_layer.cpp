#include "render/connection_layer.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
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

// The record: for every screen pixel the topmost connection there, as a
// number: an index into `owners` plus one, 0 for none.
struct Layer {
  bool valid = false;
  LayerKey key;
  std::vector<std::uint32_t> owner;       // per screen pixel, row-major
  std::vector<const Connection*> owners;  // connections that show somewhere
  std::vector<std::uint8_t> colours;      // by number: the colour without the mouse
  const Connection* hover = nullptr;      // the hover connection last looked up
  std::uint32_t hoverOwner = 0;           // its number, 0 if it shows nowhere
};
Layer layer;

// The area in tiles of 16 x 16 pixels and in coarse ones of 64 x 64, each
// with its count of pixels not yet taken: a line crossing only tiles with
// none left is not walked pixel by pixel.
constexpr int kFine = 16;
constexpr int kCoarse = 64;
constexpr int kFineAcross = kScreenWidth / kFine;
constexpr int kCoarseAcross = kScreenWidth / kCoarse;
constexpr int kFineDown = kScreenHeight / kFine;
constexpr int kCoarseDown = (kScreenHeight + kCoarse - 1) / kCoarse;
static_assert(kScreenWidth % kCoarse == 0 && kScreenHeight % kFine == 0);

inline unsigned FineTileOf(unsigned x, unsigned y) { return (y / kFine) * kFineAcross + x / kFine; }
inline unsigned CoarseTileOf(unsigned x, unsigned y) {
  return (y / kCoarse) * kCoarseAcross + x / kCoarse;
}

struct Tiles {
  std::uint16_t fine[kFineAcross * kFineDown];
  std::uint16_t coarse[kCoarseAcross * kCoarseDown];
  void Take(unsigned x, unsigned y) {
    --fine[FineTileOf(x, y)];
    --coarse[CoarseTileOf(x, y)];
  }
};

void CountAreaPixels(Tiles& tiles) {
  std::fill(std::begin(tiles.fine), std::end(tiles.fine), std::uint16_t{0});
  std::fill(std::begin(tiles.coarse), std::end(tiles.coarse), std::uint16_t{0});
  for (unsigned y = kAreaTop; y <= kAreaBottom; ++y) {
    for (unsigned x = kAreaLeft; x <= kAreaRight; ++x) {
      ++tiles.fine[FineTileOf(x, y)];
      ++tiles.coarse[CoarseTileOf(x, y)];
    }
  }
}

// The pixels of WalkLineOnScreen(x1, y1, x2, y2) (both ends on the screen),
// the same ones, less those in tiles with nothing left to take. The walk
// goes by spans of the major axis within one column (or row) of tiles;
// over a span the minor coordinate moves by less than a tile, so the span
// lies in the tiles of its first and last pixel. The minor offset at step
// i is floor((major + 2 * i * minor) / (2 * major)), which is what the
// pixel walk's remainder counts.
template <typename Take>
void WalkUntakenTiles(int x1, int y1, int x2, int y2, const Tiles& tiles, Take&& take) {
  int dx = 0;
  int dy = 0;
  const bool xMajor = StartOfWalk(x1, y1, x2, y2, dx, dy);
  const int major = xMajor ? dx : dy;
  if (major == 0) {
    take(x1, y1);
    return;
  }
  const int minorDelta = xMajor ? dy : dx;
  const int minor = minorDelta < 0 ? -minorDelta : minorDelta;
  const int sign = minorDelta < 0 ? -1 : 1;
  const int major0 = xMajor ? x1 : y1;
  const int minor0 = xMajor ? y1 : x1;
  const int twiceMajor = 2 * major;
  const int twiceMinor = 2 * minor;
  auto left = [&](const std::uint16_t* counts, unsigned (*tileOf)(unsigned, unsigned), int maj,
                  int min) {
    const unsigned a = static_cast<unsigned>(maj);
    const unsigned b = static_cast<unsigned>(min);
    return xMajor ? counts[tileOf(a, b)] : counts[tileOf(b, a)];
  };
  int i = 0;
  int offset = 0;         // minor offset at step i
  int remainder = major;  // major + 2 * i * minor - 2 * major * offset
  // Whether the span from step i to step last lies in tiles with none left;
  // if so, the walk moves on past it.
  auto skip = [&](const std::uint16_t* counts, unsigned (*tileOf)(unsigned, unsigned), int last) {
    const int steps = last - i;
    const int lastOffset = offset + (remainder + twiceMinor * steps) / twiceMajor;
    const int maj = major0 + i;
    if (left(counts, tileOf, maj, minor0 + sign * offset) != 0 ||
        left(counts, tileOf, maj + steps, minor0 + sign * lastOffset) != 0) {
      return false;
    }
    const int next = remainder + twiceMinor * (steps + 1);
    offset += next / twiceMajor;
    remainder = next % twiceMajor;
    i = last + 1;
    return true;
  };
  while (i <= major) {
    const int coarseLast = std::min(major, i + (kCoarse - 1 - (major0 + i) % kCoarse));
    if (skip(tiles.coarse, CoarseTileOf, coarseLast)) continue;
    while (i <= coarseLast) {
      const int last = std::min(coarseLast, i + (kFine - 1 - (major0 + i) % kFine));
      if (skip(tiles.fine, FineTileOf, last)) continue;
      for (; i <= last; ++i) {
        const int mj = major0 + i;
        const int mn = minor0 + sign * offset;
        xMajor ? take(mj, mn) : take(mn, mj);
        remainder += twiceMinor;
        if (remainder >= twiceMajor) {
          remainder -= twiceMajor;
          ++offset;
        }
      }
    }
  }
}

// Drawn in list order, a line covers the lines before it; so walking from
// the tail, the first connection to reach a pixel is the one that shows
// there, and the walk can end as soon as every pixel of the area is taken.
void Build(const Board* board, const ScreenMapping& m) {
  layer.owner.assign(std::size_t{kScreenWidth} * kScreenHeight, 0);
  layer.owners.clear();
  std::uint32_t* const owner = layer.owner.data();
  std::size_t untaken = kAreaPixels;
  Tiles tiles;
  CountAreaPixels(tiles);
  const TwiceMapping twice = Twice(m);
  for (const Connection* c = OldestConnection(board); c != nullptr && untaken != 0; c = c->prev) {
    if (c->covered != 0) continue;
    PixelSegment s{};
    if (!MappedToArea(m, twice, c->pointA->x, c->pointA->y, c->pointB->x, c->pointB->y, s)) {
      continue;
    }
    std::uint32_t number = 0;
    WalkUntakenTiles(s.x1, s.y1, s.x2, s.y2, tiles, [&](int x, int y) {
      std::uint32_t& o = owner[y * kScreenWidth + x];
      if (o != 0) return;
      if (number == 0) {
        layer.owners.push_back(c);
        number = static_cast<std::uint32_t>(layer.owners.size());
      }
      o = number;
      --untaken;
      tiles.Take(static_cast<unsigned>(x), static_cast<unsigned>(y));
    });
  }
  layer.colours.assign(layer.owners.size() + 1, 0);
  for (std::size_t i = 0; i < layer.owners.size(); ++i) {
    layer.colours[i + 1] = static_cast<std::uint8_t>(PlainConnectionColour(board, layer.owners[i]));
  }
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
  const std::uint8_t* const colours = layer.colours.data();
  for (int y = kAreaTop; y <= kAreaBottom; ++y) {
    const int row = y * kScreenWidth;
    for (int i = row + kAreaLeft; i <= row + kAreaRight; ++i) {
      const std::uint32_t o = owner[i];
      if (o == 0) continue;
      screen[i] = o == hoverNumber ? hoverColour : colours[o];
    }
  }
}

void ForgetConnectionLayer() { layer = Layer{}; }
