#include "render/connection_layer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "edit/state.h"
#include "model/spatial_index.h"
#include "platform/graphics.h"
#include "platform/ordered_jobs.h"
#include "platform/parallel_jobs.h"
#include "render/colours.h"
#include "render/topmost_walk.h"
#include "render/world_line.h"

LayerWay layerWay = LayerWay::Chosen;
int layerBands = 0;

namespace {

constexpr std::size_t kScreenSize = std::size_t{kScreenWidth} * kScreenHeight;
constexpr double kAreaPixels = double{kAreaRight - kAreaLeft + 1} * (kAreaBottom - kAreaTop + 1);
constexpr std::uint8_t kNoColour = 0xFF;
constexpr ScreenBox kArea{kAreaLeft, kAreaTop, kAreaRight, kAreaBottom};
// Pixels the lines in view may have, per pixel of the area, up to which
// they are drawn over each other; beyond it the area is taken from the
// oldest line on (its lines cover it so often that most are passed over).
constexpr double kTakeFrom = 4.0;
// The share of the board's extent in view below which the lines in view are
// found through the spatial index instead of the list.
constexpr double kIndexBelow = 0.25;
constexpr int kAreaRows = kAreaBottom - kAreaTop + 1;
// The bands of rows made at once, at most (the tests ask for more than
// there are rows).
constexpr int kMostBands = 512;

struct LayerKey {
  const Board* board = nullptr;
  std::uint64_t revision = 0;
  ScreenMapping view{};
  bool operator==(const LayerKey&) const = default;
};

struct Layer {
  bool valid = false;
  LayerKey key;
  ScreenBox owned{0, 0, -1, -1};      // around every pixel with an owner
  const Connection* hover = nullptr;  // drawn in its hover colour in `picture`
  const Board* measured = nullptr;    // the board `density` was measured on
  double density = -1.0;              // pixels of the last making's lines per pixel of the area
};
Layer layer;
// Per screen pixel (static: a pass allocates nothing): the serial of the
// topmost connection, 0 for none, and its colour as drawn (hover included),
// kNoColour for none. Only what lies in `layer.owned` is set.
std::uint32_t owners[kScreenSize];
std::uint8_t picture[kScreenSize];
bool pictureCleared = false;  // `picture` holds kNoColour outside `layer.owned`
// The pixels still to take, one set for each thread that makes bands (the
// first also for the record moved with the view).
UntakenPixels untakenOf[kMostJobThreads];
UntakenPixels& untaken = untakenOf[0];

bool Empty(const ScreenBox& b) { return b.left > b.right || b.top > b.bottom; }

ScreenBox Meet(const ScreenBox& a, const ScreenBox& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

void Join(ScreenBox& box, const ScreenBox& more) {
  if (Empty(more)) return;
  box = Empty(box) ? more
                   : ScreenBox{std::min(box.left, more.left), std::min(box.top, more.top),
                               std::max(box.right, more.right), std::max(box.bottom, more.bottom)};
}

void Grow(ScreenBox& box, const PixelSegment& s) {
  Join(box,
       {std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)});
}

int Pixels(const PixelSegment& s) {
  return std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1)) + 1;
}

// The pixels a line of the board can reach: the area, less what lies
// beyond the board's extent (a line's pixels lie within a pixel of the box
// of its mapped ends).
ScreenBox Reach(const Board* board, const ScreenMapping& m) {
  if (!AllPointsInExtent(board)) return kArea;
  const WorldBox e = IndexedExtent(board);
  const double left = (e.minX - m.originX) * m.scale + m.centreX - 2.0;
  const double right = (e.maxX - m.originX) * m.scale + m.centreX + 2.0;
  const double top = (e.minY - m.originY) * m.scale + m.centreY - 2.0;
  const double bottom = (e.maxY - m.originY) * m.scale + m.centreY + 2.0;
  if (!(left < kAreaRight && right > kAreaLeft && top < kAreaBottom && bottom > kAreaTop)) {
    return {0, 0, -1, -1};
  }
  return Meet(kArea, {static_cast<int>(std::max(left, 0.0)), static_cast<int>(std::max(top, 0.0)),
                      static_cast<int>(std::min(right, double{kScreenWidth})),
                      static_cast<int>(std::min(bottom, double{kScreenHeight}))});
}

// The share of the board's extent that the view shows.
double ShareInView(const Board* board, const ScreenMapping& m) {
  if (!AllPointsInExtent(board)) return 1.0;
  const WorldBox e = IndexedExtent(board);
  const WorldBox v = VisibleWorld(m);
  const double w = std::min(e.maxX, v.maxX) - std::max(e.minX, v.minX);
  const double h = std::min(e.maxY, v.maxY) - std::max(e.minY, v.minY);
  const double area = (e.maxX - e.minX) * (e.maxY - e.minY);
  if (w <= 0 || h <= 0) return 0.0;
  return area > 0 ? w * h / area : 1.0;
}

// ------------------------------------------------------------- the making

// One making of the record, or of the rows of one band of it: the colours
// of the moment and the screen that the pixels also go to as they are
// decided. A band reads the board and writes only the record's and the
// screen's pixels of its rows, and its own pixels still to take.
struct Making {
  const Board* board;
  const Connection* hover;
  const Connection* newest;
  ScreenMapping mapping;
  TwiceMapping twice;
  std::uint8_t* screen;
  int top = kAreaTop;  // the rows decided
  int bottom = kAreaBottom;
  UntakenPixels* untaken = &untakenOf[0];
  bool allInside = false;         // BoardRoundsInside
  ScreenBox reach{0, 0, -1, -1};  // Reach
  double share = 1;               // of the rows that the lines reach
  ScreenBox owned{0, 0, -1, -1};  // around every pixel given an owner
  double pixels = 0;              // of the lines met in the area, in these rows
  bool took = false;              // some lines were taken
  bool full = false;              // ... until every pixel to take was taken
};

std::uint8_t ColourOf(const Making& k, const Connection* c) {
  return ConnectionColourOf(c, k.hover, k.newest);
}

// Whether a segment, given by its unrounded pixel ends, surely draws nothing
// in the area: it lies beyond one edge, or its line passes the area by more
// than three pixels (all four corners of the area, grown by three pixels,
// on one side of it). What the clipping draws lies within two pixels of the
// line between the unrounded ends. Far ends, where the products could
// round that much, and NaN are left to the clipping.
inline bool Misses(double x1, double y1, double x2, double y2) {
  constexpr double L = kAreaLeft - 3, R = kAreaRight + 3, T = kAreaTop - 3, B = kAreaBottom + 3;
  if ((x1 < L && x2 < L) || (x1 > R && x2 > R) || (y1 < T && y2 < T) || (y1 > B && y2 > B)) {
    return true;
  }
  constexpr double kNear = 1e15;
  if (!(std::fabs(x1) < kNear && std::fabs(y1) < kNear && std::fabs(x2) < kNear &&
        std::fabs(y2) < kNear)) {
    return false;
  }
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  auto side = [&](double px, double py) { return dx * (py - y1) - dy * (px - x1); };
  const double s1 = side(L, T), s2 = side(R, T), s3 = side(L, B), s4 = side(R, B);
  return (s1 > 0 && s2 > 0 && s3 > 0 && s4 > 0) || (s1 < 0 && s2 < 0 && s3 < 0 && s4 < 0);
}

// Misses for the segment from a to b in the view.
inline bool MissesIn(const ScreenMapping& m, const Point& a, const Point& b) {
  return Misses((a.x - m.originX) * m.scale + m.centreX, (a.y - m.originY) * m.scale + m.centreY,
                (b.x - m.originX) * m.scale + m.centreX, (b.y - m.originY) * m.scale + m.centreY);
}

// Whether a segment, given by the rows of its unrounded ends, draws nothing
// in the rows of the making (it draws within two pixels of them).
inline bool MissesRows(const Making& k, double y1, double y2) {
  return (y1 < k.top - 3 && y2 < k.top - 3) || (y1 > k.bottom + 3 && y2 > k.bottom + 3);
}

// The box of a line's pixels in the making's rows joined to what it owns.
void Grow(Making& k, const PixelSegment& s) {
  ScreenBox line{0, 0, -1, -1};
  Grow(line, s);
  Join(k.owned, Meet(line, {kAreaLeft, k.top, kAreaRight, k.bottom}));
}

bool InArea(const Making& k, const Connection* c, PixelSegment& s) {
  return MappedToArea(k.mapping, k.twice, c->pointA->x, c->pointA->y, c->pointB->x, c->pointB->y,
                      s);
}

// Draws a line over the record where it lies over newer lines (a smaller
// serial: drawn later in list order), in any order of lines, within rows
// top..bottom; its pixels there.
inline int Paint(std::uint8_t* screen, const PixelSegment& s, int top, int bottom,
                 std::uint32_t serial, std::uint8_t colour) {
  std::uint32_t* const owner = owners;
  std::uint8_t* const colours = picture;
  // 0 (no owner) minus one is the largest value, so a line always wins there.
  return WalkLineRowsOnScreen(s.x1, s.y1, s.x2, s.y2, top, bottom, [=](int offset) {
    std::uint32_t& o = owner[offset];
    if (serial - 1u < o - 1u) {
      o = serial;
      colours[offset] = colour;
      screen[offset] = colour;
    }
  });
}

// The lines of the list from the head (newest) on, until their pixels in
// the making's rows pass `budget`: the connection not painted yet (null
// when all were). With the whole board inside the area no line needs a
// test: the pixel values are 9.5 or more, where adding a half and
// truncating rounds as RoundHalfAway.
template <bool kAllInside>
const Connection* PaintList(Making& k, double budget) {
  const ScreenMapping& m = k.mapping;
  const double sc = m.scale, ox = m.originX, oy = m.originY, cx = m.centreX, cy = m.centreY;
  const Connection* const hover = k.hover;
  const Connection* const newest = k.newest;
  std::uint8_t* const screen = k.screen;
  const int top = k.top;
  const int bottom = k.bottom;
  const auto limit = static_cast<std::int64_t>(std::min(budget, 1e18));
  std::int64_t pixels = 0;
  const Connection* c = k.board->connections;
  for (; c != nullptr && pixels <= limit; c = c->next) {
    if (c->covered != 0) continue;
    const Point& a = *c->pointA;
    const Point& b = *c->pointB;
    const double ya = (a.y - oy) * sc + cy;
    const double yb = (b.y - oy) * sc + cy;
    PixelSegment s{};
    if constexpr (kAllInside) {
      s.y1 = static_cast<int>(ya + 0.5);
      s.y2 = static_cast<int>(yb + 0.5);
      if ((s.y1 < top && s.y2 < top) || (s.y1 > bottom && s.y2 > bottom)) continue;
      s.x1 = static_cast<int>(((a.x - ox) * sc + cx) + 0.5);
      s.x2 = static_cast<int>(((b.x - ox) * sc + cx) + 0.5);
    } else if (MissesRows(k, ya, yb) || !InArea(k, c, s)) {
      continue;
    }
    const std::uint8_t colour = ConnectionColourOf(c, hover, newest);
    // In list order each line goes over the ones before it.
    const std::uint32_t serial = c->serial;
    std::uint32_t* const owner = owners;
    std::uint8_t* const colours = picture;
    pixels += WalkLineRowsOnScreen(s.x1, s.y1, s.x2, s.y2, top, bottom, [=](int offset) {
      owner[offset] = serial;
      colours[offset] = colour;
      screen[offset] = colour;
    });
  }
  k.pixels += static_cast<double>(pixels);
  return c;
}

// The list painted into the record, newest first, each line over the ones
// before it.
const Connection* PaintFromList(Making& k, double budget) {
  return k.allInside ? PaintList<true>(k, budget) : PaintList<false>(k, budget);
}

struct IndexPainting {
  Making* making;
  double budget;
};

// A segment stands for its twins: the oldest covers all the others.
void PaintSegment(const IndexedSegment& segment, void* context) {
  IndexPainting& p = *static_cast<IndexPainting*>(context);
  if (p.making->pixels > p.budget) return;
  PixelSegment s{};
  Making& k = *p.making;
  if (!MissesIn(k.mapping, *segment.a, *segment.b) && InArea(k, segment.oldest, s)) {
    k.pixels +=
        Paint(k.screen, s, k.top, k.bottom, segment.oldest->serial, ColourOf(k, segment.oldest));
    Grow(k, s);
  }
}

// The world box that rows top..bottom of the area show, two pixels larger
// on every side.
WorldBox WorldOfRows(const ScreenMapping& m, int top, int bottom) {
  constexpr double kMargin = 2.0;
  return {(kAreaLeft - kMargin - m.centreX) / m.scale + m.originX,
          (top - kMargin - m.centreY) / m.scale + m.originY,
          (kAreaRight + kMargin - m.centreX) / m.scale + m.originX,
          (bottom + kMargin - m.centreY) / m.scale + m.originY};
}

// False when the lines in view had more pixels than `budget`.
bool PaintFromIndex(Making& k, double budget) {
  IndexPainting painting{&k, budget};
  VisitSegments(k.board, WorldOfRows(k.mapping, k.top, k.bottom), PaintSegment, &painting);
  return k.pixels <= budget;
}

// The box around the tiles of rows top..bottom with pixels left to take, a
// tile larger on every side (what the clipping draws lies within two pixels
// of the line between the unrounded ends).
struct OpenBox {
  double left = 0, top = 0, right = -1, bottom = -1;
};

OpenBox OpenBoxOf(const UntakenPixels& untaken, int top, int bottom) {
  constexpr int kFine = UntakenPixels::kFine;
  int left = UntakenPixels::kFineAcross;
  int right = -1;
  int first = -1;
  int last = -1;
  for (int ty = top / kFine; ty <= bottom / kFine && ty < UntakenPixels::kFineDown; ++ty) {
    const std::uint16_t* row = untaken.fine + ty * UntakenPixels::kFineAcross;
    for (int tx = 0; tx < UntakenPixels::kFineAcross; ++tx) {
      if (row[tx] == 0) continue;
      left = std::min(left, tx);
      right = std::max(right, tx);
      first = first < 0 ? ty : first;
      last = ty;
    }
  }
  if (right < 0) return {};
  auto at = [](int tile) { return static_cast<double>(tile * kFine); };
  return {at(left - 1), at(first - 1), at(right + 2), at(last + 2)};
}

// Whether a segment, given by its unrounded ends, passes by the box (NaN
// is left to the clipping).
inline bool MissesOpen(const OpenBox& b, double x1, double y1, double x2, double y2) {
  return (x1 < b.left && x2 < b.left) || (x1 > b.right && x2 > b.right) ||
         (y1 < b.top && y2 < b.top) || (y1 > b.bottom && y2 > b.bottom);
}

// From the oldest line on to `last` (the newest taken), each taking the
// pixels of the making's rows still to take (the reach of the lines, or what
// a shift of the view left unknown) that no older one took; ends once all
// are taken. Taken pixels go over what painting left there.
void TakeWhatIsLeft(Making& k, const Connection* last) {
  k.took = true;
  std::uint32_t* const owner = owners;
  std::uint8_t* const colours = picture;
  std::uint8_t* const screen = k.screen;
  UntakenPixels& untaken = *k.untaken;
  std::int64_t pixels = 0;
  const ScreenMapping& m = k.mapping;
  // The ends of a line lie anywhere in memory: they are asked for a few
  // lines ahead, so that the walk seldom waits for them.
  constexpr int kAhead = 12;
  const Connection* ahead = OldestConnection(k.board);
  for (int i = 0; i < kAhead && ahead != nullptr; ++i) ahead = ahead->prev;
  // Where pixels are left to take, looked at again now and then: once most
  // are taken, the lines that pass by what is left are left out at once.
  constexpr int kOpenEvery = 256;
  int sinceOpen = 0;
  OpenBox open{};
  // The box of the lines that took, kept apart: it is asked for every line.
  ScreenBox lines{kScreenWidth, kScreenHeight, -1, -1};
  for (const Connection* c = OldestConnection(k.board); c != nullptr && untaken.left != 0;
       c = c->prev) {
    if (sinceOpen-- == 0) {
      open = OpenBoxOf(untaken, k.top, k.bottom);
      sinceOpen = kOpenEvery;
    }
    if (ahead != nullptr) {
      __builtin_prefetch(ahead->pointA);
      __builtin_prefetch(ahead->pointB);
      ahead = ahead->prev;
    }
    PixelSegment s{};
    const Point& a = *c->pointA;
    const Point& b = *c->pointB;
    const double xa = (a.x - m.originX) * m.scale + m.centreX;
    const double xb = (b.x - m.originX) * m.scale + m.centreX;
    const double ya = (a.y - m.originY) * m.scale + m.centreY;
    const double yb = (b.y - m.originY) * m.scale + m.centreY;
    if (c->covered == 0 && !MissesOpen(open, xa, ya, xb, yb) && !Misses(xa, ya, xb, yb) &&
        InArea(k, c, s)) {
      const std::uint32_t serial = c->serial;
      const std::uint8_t colour = ColourOf(k, c);
      pixels += TakeLine(untaken, s.x1, s.y1, s.x2, s.y2, k.top, k.bottom, [=](int offset) {
        owner[offset] = serial;
        colours[offset] = colour;
        screen[offset] = colour;
      });
      lines = {std::min({lines.left, s.x1, s.x2}), std::min({lines.top, s.y1, s.y2}),
               std::max({lines.right, s.x1, s.x2}), std::max({lines.bottom, s.y1, s.y2})};
    }
    if (c == last) break;
  }
  Join(k.owned, Meet(lines, {kAreaLeft, k.top, kAreaRight, k.bottom}));
  k.pixels += static_cast<double>(pixels);
  k.full = untaken.left == 0;
}

void Take(Making& k, const Connection* last) {
  StartTaking(*k.untaken, Meet(k.reach, {kAreaLeft, k.top, kAreaRight, k.bottom}));
  TakeWhatIsLeft(k, last);
}

// Forgets the owners of the pixels of a box.
void ClearBox(const ScreenBox& b) {
  const auto width = static_cast<std::size_t>(b.right - b.left + 1);
  for (int y = b.top; y <= b.bottom; ++y) {
    const int start = y * kScreenWidth + b.left;
    std::memset(owners + start, 0, width * sizeof owners[0]);
    std::memset(picture + start, kNoColour, width);
  }
}

// Forgets every owner, within the box that holds them.
void ClearRecord() {
  if (!pictureCleared) {
    std::fill(std::begin(picture), std::end(picture), kNoColour);
    std::fill(std::begin(owners), std::end(owners), 0u);
    pictureCleared = true;
    layer.owned = {0, 0, -1, -1};
  }
  ClearBox(layer.owned);
  layer.owned = {0, 0, -1, -1};
}

LayerWay ChosenWay(const Board* board, const ScreenMapping& m) {
  if (layerWay != LayerWay::Chosen) return layerWay;
  if (layer.measured != board || layer.density < 0) return LayerWay::PaintedThenTaken;
  if (layer.density > kTakeFrom) return LayerWay::Taken;
  if (ShareInView(board, m) < kIndexBelow) return LayerWay::PaintedFromIndex;
  return LayerWay::PaintedFromList;
}

// Makes the rows of one making the way given.
void MakeRows(Making& k, LayerWay way) {
  if (k.top > k.bottom) return;
  const double share = k.share;
  const double budget = kTakeFrom * kAreaPixels * share;
  const ScreenBox rows{kAreaLeft, k.top, kAreaRight, k.bottom};
  switch (way) {
    case LayerWay::PaintedFromList:
      // No line draws beyond its reach: the box of what the record holds.
      k.owned = Meet(k.reach, rows);
      PaintFromList(k, 1e300);
      break;
    case LayerWay::PaintedFromIndex:
      if (!PaintFromIndex(k, layerWay == LayerWay::Chosen ? budget : 1e300)) {
        ClearBox(k.owned);
        k.owned = {0, 0, -1, -1};
        k.pixels = 0;
        Take(k, k.board->connections);
      }
      break;
    case LayerWay::Taken:
      Take(k, k.board->connections);
      break;
    case LayerWay::Chosen:
    case LayerWay::PaintedThenTaken: {
      // Not knowing the board, the newest lines are painted until they have
      // too many pixels; then the rest are taken from the oldest on, over
      // them. The tests' way paints only a few first.
      const double first = layerWay == LayerWay::Chosen ? budget : kAreaPixels / 64 * share;
      k.owned = Meet(k.reach, rows);
      const Connection* rest = PaintFromList(k, first);
      if (rest != nullptr) Take(k, rest);
      break;
    }
  }
}

// The bands of one making done at once.
struct BandMaking {
  Making* bands;
  LayerWay way;
};
Making bands[kMostBands];

void MakeBand(int band, int worker, void* context) {
  const BandMaking& m = *static_cast<const BandMaking*>(context);
  Making& k = m.bands[band];
  k.untaken = &untakenOf[worker];
  MakeRows(k, m.way);
}

// Work below which one thread makes the record alone, in about the
// nanoseconds a line and a pixel cost: waking the others costs tens of
// microseconds.
constexpr double kBandsFrom = 100e3;
constexpr double kLineCost = 3.0;        // from the list
constexpr double kIndexLineCost = 70.0;  // through the spatial index
constexpr double kPixelCost = 2.0;

// How many bands the record is made in: one for each thread when the lines
// to look at and the pixels the last making had promise enough work.
int BandsFor(const Board* board, LayerWay way, const ScreenBox& reach, double share) {
  if (layerBands > 0) return std::min(layerBands, kMostBands);
  const int workers = std::min(ParallelWorkers(), kMostJobThreads);
  if (workers <= 1 || Empty(reach)) return 1;
  const bool indexed = way == LayerWay::PaintedFromIndex;
  const double lines = static_cast<double>(IndexedConnections(board)) * (indexed ? share : 1);
  // Not knowing the board, a few pixels a line, up to what the first making
  // paints before it takes.
  const bool known = layer.measured == board && layer.density >= 0;
  const double pixels =
      known ? layer.density * kAreaPixels : std::min(kTakeFrom * kAreaPixels, lines * 8);
  const double work = lines * (indexed ? kIndexLineCost : kLineCost) + pixels * kPixelCost;
  return work >= kBandsFrom ? workers : 1;
}

// Makes the record for the view, each pixel drawn onto the screen as it is
// decided; in bands of the rows the lines reach, each as the whole would
// make it.
void Make(const Board* board, const ScreenMapping& m, std::uint8_t* screen) {
  ClearRecord();
  const LayerWay way = ChosenWay(board, m);
  Making whole{board, hoverConnection, board->connections, m, Twice(m), screen};
  whole.allInside = BoardRoundsInside(board, m);
  whole.reach = Reach(board, m);
  const int count = BandsFor(board, way, whole.reach, ShareInView(board, m));
  const int top = Empty(whole.reach) ? kAreaTop : whole.reach.top;
  const int rows = Empty(whole.reach) ? kAreaRows : whole.reach.bottom - top + 1;
  for (int i = 0; i < count; ++i) {
    bands[i] = whole;
    bands[i].top = top + static_cast<int>(std::int64_t{rows} * i / count);
    bands[i].bottom = top + static_cast<int>(std::int64_t{rows} * (i + 1) / count) - 1;
    bands[i].share = static_cast<double>(bands[i].bottom - bands[i].top + 1) / rows;
  }
  BandMaking making{bands, way};
  RunParallelJobs(count, MakeBand, &making);
  double pixels = 0;
  bool took = false;
  bool full = true;
  for (int i = 0; i < count; ++i) {
    const Making& k = bands[i];
    Join(layer.owned, k.owned);
    pixels += k.pixels;
    took = took || k.took;
    full = full && (!k.took || k.full);
  }
  layer.hover = hoverConnection;
  layer.measured = board;
  // A taking that ended with lines left found the area covered over and over.
  layer.density = took && full ? 2 * kTakeFrom : pixels / kAreaPixels;
}

// Puts the recorded pixels of the box back onto the screen.
void PutBack(const ScreenBox& box, std::uint8_t* screen) {
  const ScreenBox b = Meet(box, layer.owned);
  if (Empty(b)) return;
  for (int y = b.top; y <= b.bottom; ++y) {
    const int row = y * kScreenWidth;
    for (int i = row + b.left; i <= row + b.right; ++i) {
      const std::uint8_t p = picture[i];
      screen[i] = p != kNoColour ? p : screen[i];
    }
  }
}

// ------------------------------------------------ the view moved by pixels

// When the view moved by whole pixels and every point moved with it, a line
// whose ends lie inside the area in both views keeps its pixels, moved; the
// record moves with them, and only what is left unknown is made again: the
// strip that came into view and the pixels whose topmost line was one that
// the clipping draws otherwise now (an older line showing there would have
// shown there before; a line drawn otherwise now is drawn over the record
// where it is older).

constexpr int kLargestShift = 64;
std::vector<const Connection*> redrawn;  // the lines drawn otherwise after a shift

// The whole pixels by which the view moved (points may still round
// otherwise: each line is checked).
bool ShiftOf(const ScreenMapping& from, const ScreenMapping& to, int& kx, int& ky) {
  if (from.scale != to.scale || from.centreX != to.centreX || from.centreY != to.centreY) {
    return false;
  }
  const double sx = (from.originX - to.originX) * to.scale;
  const double sy = (from.originY - to.originY) * to.scale;
  if (!(std::fabs(sx) <= kLargestShift && std::fabs(sy) <= kLargestShift)) return false;
  kx = static_cast<int>(RoundHalfAway(sx));
  ky = static_cast<int>(RoundHalfAway(sy));
  return std::fabs(sx - kx) < 1e-6 && std::fabs(sy - ky) < 1e-6;
}

// Whether the line lies inside the area in both views with its ends moved
// by (kx, ky): then its pixels are its old ones, moved.
bool MovesAlong(const TwiceMapping& from, const TwiceMapping& to, const Connection* c, int kx,
                int ky) {
  PixelSegment was{};
  PixelSegment now{};
  const Point& a = *c->pointA;
  const Point& b = *c->pointB;
  return MapInside(from, a.x, a.y, b.x, b.y, was) && MapInside(to, a.x, a.y, b.x, b.y, now) &&
         now.x1 == was.x1 + kx && now.y1 == was.y1 + ky && now.x2 == was.x2 + kx &&
         now.y2 == was.y2 + ky;
}

// The lines drawn otherwise in the new view; false when their pixels are
// too many for the shift to pay.
bool CollectRedrawn(const Board* board, const ScreenMapping& from, const ScreenMapping& to, int kx,
                    int ky) {
  redrawn.clear();
  // A board inside the area in both views: every line moves along when
  // every point does, and the points are fewer to look at.
  if (BoardRoundsInside(board, from) && BoardRoundsInside(board, to)) {
    for (const Point* p = board->points; p != nullptr; p = p->next) {
      if (!(MapToScreenX(to, p->x) == MapToScreenX(from, p->x) + kx &&
            MapToScreenY(to, p->y) == MapToScreenY(from, p->y) + ky)) {
        return false;
      }
    }
    return true;
  }
  double pixels = 0;
  const TwiceMapping twiceFrom = Twice(from);
  const TwiceMapping twiceTo = Twice(to);
  for (const Connection* c = board->connections; c != nullptr; c = c->next) {
    if (c->covered != 0 || MovesAlong(twiceFrom, twiceTo, c, kx, ky)) continue;
    if (MissesIn(from, *c->pointA, *c->pointB) && MissesIn(to, *c->pointA, *c->pointB)) continue;
    PixelSegment s{};
    const Point& a = *c->pointA;
    const Point& b = *c->pointB;
    if (MappedToArea(from, twiceFrom, a.x, a.y, b.x, b.y, s)) pixels += Pixels(s);
    if (MappedToArea(to, twiceTo, a.x, a.y, b.x, b.y, s)) pixels += Pixels(s);
    if (pixels > kAreaPixels / 4) return false;
    redrawn.push_back(c);
  }
  return true;
}

// Moves the record's rows by (kx, ky) within the area; what comes in from
// outside it has no owner.
void MoveRecord(int kx, int ky) {
  auto moveRow = [&](int to, int from) {
    const int rowTo = to * kScreenWidth;
    const int rowFrom = from * kScreenWidth;
    const int left = std::max(kAreaLeft, kAreaLeft + kx);
    const int right = std::min(kAreaRight, kAreaRight + kx);
    if (from >= kAreaTop && from <= kAreaBottom && left <= right) {
      std::memmove(owners + rowTo + left, owners + rowFrom + left - kx,
                   sizeof owners[0] * static_cast<std::size_t>(right - left + 1));
      std::memmove(picture + rowTo + left, picture + rowFrom + left - kx,
                   static_cast<std::size_t>(right - left + 1));
    } else {
      std::fill(owners + rowTo + kAreaLeft, owners + rowTo + kAreaRight + 1, 0u);
      std::fill(picture + rowTo + kAreaLeft, picture + rowTo + kAreaRight + 1, kNoColour);
      return;
    }
    std::fill(owners + rowTo + kAreaLeft, owners + rowTo + left, 0u);
    std::fill(picture + rowTo + kAreaLeft, picture + rowTo + left, kNoColour);
    std::fill(owners + rowTo + right + 1, owners + rowTo + kAreaRight + 1, 0u);
    std::fill(picture + rowTo + right + 1, picture + rowTo + kAreaRight + 1, kNoColour);
  };
  if (ky > 0) {
    for (int y = kAreaBottom; y >= kAreaTop; --y) moveRow(y, y - ky);
  } else {
    for (int y = kAreaTop; y <= kAreaBottom; ++y) moveRow(y, y - ky);
  }
}

// The strip that came into view, within the reach, is to take.
void StripToTake(int kx, int ky, const ScreenBox& reach) {
  for (int y = std::max(kAreaTop, reach.top); y <= std::min(kAreaBottom, reach.bottom); ++y) {
    const bool newRow = y - ky < kAreaTop || y - ky > kAreaBottom;
    const int from = newRow ? kAreaLeft : (kx > 0 ? kAreaLeft : kAreaRight + kx + 1);
    const int to = newRow ? kAreaRight : (kx > 0 ? kAreaLeft + kx - 1 : kAreaRight);
    const int left = std::max(from, reach.left);
    const int right = std::min(to, reach.right);
    if (left <= right) AddToTake(untaken, y, left, right);
  }
}

// The pixels whose topmost line is drawn otherwise now are to take again.
void OwnedByRedrawnToTake(const ScreenMapping& from, int kx, int ky, const ScreenBox& reach) {
  const TwiceMapping twice = Twice(from);
  for (const Connection* c : redrawn) {
    PixelSegment s{};
    if (!MappedToArea(from, twice, c->pointA->x, c->pointA->y, c->pointB->x, c->pointB->y, s)) {
      continue;
    }
    const std::uint32_t serial = c->serial;
    WalkLineOnScreen(s.x1, s.y1, s.x2, s.y2, [&](int was) {
      const int x = was % kScreenWidth + kx;
      const int y = was / kScreenWidth + ky;
      if (x < kAreaLeft || x > kAreaRight || y < kAreaTop || y > kAreaBottom) return;
      const int offset = y * kScreenWidth + x;
      if (owners[offset] != serial) return;
      owners[offset] = 0;
      picture[offset] = kNoColour;
      if (x >= reach.left && x <= reach.right && y >= reach.top && y <= reach.bottom) {
        AddToTake(untaken, y, x, x);
      }
    });
  }
}

// The record moved with the view instead of made again; false (the record
// untouched) when the view did not move by whole pixels or too many lines
// are drawn otherwise.
bool Shift(const Board* board, const ScreenMapping& from, const ScreenMapping& to,
           std::uint8_t* screen) {
  int kx = 0;
  int ky = 0;
  if (!ShiftOf(from, to, kx, ky) || !CollectRedrawn(board, from, to, kx, ky)) return false;
  // The ends of the lines moved by whole pixels but the area did not: what
  // moved out of it is cut off at its edges.
  const ScreenBox reach = Reach(board, to);
  MoveRecord(kx, ky);
  StartTaking(untaken, {0, 0, -1, -1});
  StripToTake(kx, ky, reach);
  OwnedByRedrawnToTake(from, kx, ky, reach);
  // Drawn in the colours the moved record has; the hover moves after.
  Making k{board, layer.hover, board->connections, to, Twice(to), screen};
  if (untaken.left != 0) TakeWhatIsLeft(k, board->connections);
  for (const Connection* c : redrawn) {
    PixelSegment s{};
    if (InArea(k, c, s)) Paint(screen, s, kAreaTop, kAreaBottom, c->serial, ColourOf(k, c));
  }
  layer.owned = kArea;
  PutBack(kArea, screen);
  return true;
}

// ----------------------------------------------------- the record redrawn

// Whether the connection is one of the board's, so that its serial names it.
bool OfBoard(const Board* board, const Connection* c) {
  return c != nullptr && IndexHoldsPoint(board, c->pointA) && IndexHoldsPoint(board, c->pointB);
}

// Gives a connection's pixels in the record the colour given, on the
// screen too.
void Recolour(const Board* board, const ScreenMapping& m, const Connection* c, std::uint8_t colour,
              std::uint8_t* screen) {
  PixelSegment s{};
  if (!OfBoard(board, c) ||
      !MappedToArea(m, Twice(m), c->pointA->x, c->pointA->y, c->pointB->x, c->pointB->y, s)) {
    return;
  }
  const std::uint32_t serial = c->serial;
  std::uint32_t* const owner = owners;
  std::uint8_t* const colours = picture;
  WalkLineOnScreen(s.x1, s.y1, s.x2, s.y2, [=](int offset) {
    if (owner[offset] == serial) {
      colours[offset] = colour;
      screen[offset] = colour;
    }
  });
}

// The hovered connection changed: its old and new lines recoloured.
void MoveHover(const Board* board, const ScreenMapping& m, std::uint8_t* screen) {
  const Connection* before = layer.hover;
  const Connection* now = hoverConnection;
  if (before == now) return;
  if (before != nullptr) {
    Recolour(board, m, before, ConnectionColourOf(before, nullptr, board->connections), screen);
  }
  if (now != nullptr)
    Recolour(board, m, now, ConnectionColourOf(now, now, board->connections), screen);
  layer.hover = now;
}

// Whether a record moved with the view may cost less than one made again:
// on a dense board (the tests' ways of making records try it always).
bool ShiftPays(const Board* board) {
  if (layerWay != LayerWay::Chosen) return true;
  return layer.measured == board && layer.density > kTakeFrom;
}

}  // namespace

// The world box that the drawing area shows, two pixels larger on every side.
WorldBox VisibleWorld(const ScreenMapping& m) { return WorldOfRows(m, kAreaTop, kAreaBottom); }

// Whether every point of the board maps into the drawing area (the mapping
// keeps the order of values, so the corners of its extent decide).
bool BoardRoundsInside(const Board* board, const ScreenMapping& m) {
  if (!AllPointsInExtent(board)) return false;
  const WorldBox e = IndexedExtent(board);
  const TwiceMapping t = Twice(m);
  return TwiceRoundsInside(
      (e.minX - t.originX) * t.scale + t.centreX, (e.minY - t.originY) * t.scale + t.centreY,
      (e.maxX - t.originX) * t.scale + t.centreX, (e.maxY - t.originY) * t.scale + t.centreY);
}

void DrawConnectionLayer(const Board* board, const ScreenMapping& mapping) {
  ScreenBox drawnOver{0, 0, -1, -1};
  const bool overdrawn = TakeWrittenBox(drawnOver);
  std::uint8_t* const screen = BeginLinesOnScreen();
  const LayerKey key{board, board->revision, mapping};
  const bool moved = layer.valid && layer.key.board == board &&
                     layer.key.revision == board->revision && !(layer.key.view == mapping);
  if (moved && ShiftPays(board) && Shift(board, layer.key.view, mapping, screen)) {
    layer.key = key;
    MoveHover(board, mapping, screen);
  } else if (!layer.valid || !(layer.key == key)) {
    Make(board, mapping, screen);
    layer.valid = true;
    layer.key = key;
    // What the making did not reach keeps what was drawn before it.
  } else {
    MoveHover(board, mapping, screen);
    if (overdrawn) PutBack(drawnOver, screen);
  }
  // The screen now shows the record: only what is drawn after this counts.
  ScreenBox own{};
  TakeWrittenBox(own);
}

void ForgetConnectionLayer() {
  ClearRecord();
  layer = Layer{};
}
