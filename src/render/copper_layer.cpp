#include "render/copper_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "edit/state.h"
#include "model/board_edge.h"
#include "model/pads.h"
#include "model/spatial_index.h"
#include "platform/graphics.h"
#include "raster/canvas.h"
#include "render/colours.h"
#include "render/world_line.h"

namespace {

constexpr int kAreaWidth = kAreaRight - kAreaLeft + 1;
constexpr int kAreaRows = kAreaBottom - kAreaTop + 1;
constexpr ScreenBox kArea{kAreaLeft, kAreaTop, kAreaRight, kAreaBottom};

struct CopperKey {
  const Board* board = nullptr;
  std::uint64_t revision = 0;
  ScreenMapping view{};
  bool operator==(const CopperKey&) const = default;
};

struct CopperRecord {
  bool valid = false;
  bool shown = false;  // on the screen since it was made
  CopperKey key;
  const Connection* hover = nullptr;  // drawn in its hover colour
  // The drawing area, its column 0 at kAreaLeft and its rows the screen's;
  // a track's pixels are owned by its serial, every other shape's by 0.
  Canvas canvas;
  // The serials of the tracks that took pixels, rising: a track that took
  // none has none to recolour.
  std::vector<std::uint32_t> shownTracks;
  std::vector<const Outline*> edgeOutlines;
};
CopperRecord record;

// Half widths and radii of the shapes, in pixels.
struct CopperSizes {
  double track, pad, hole, mask;
};

CopperSizes SizesOf(const Board& board, const ScreenMapping& m) {
  const FabSettings& fab = board.fab;
  return {CopperPixels(board, m, fab.trackPm) / 2, CopperPixels(board, m, fab.padPm) / 2,
          CopperPixels(board, m, fab.drillPm) / 2,
          CopperPixels(board, m, fab.padPm + 2 * fab.maskPm) / 2};
}

Vec At(const ScreenMapping& m, const Point& p) {
  return {CopperPixelX(m, p.x) - kAreaLeft, CopperPixelY(m, p.y)};
}

// Whether a shape reaching r pixels beyond the box of a and b may touch the
// area (never for a coordinate that is not a number).
bool Near(Vec a, Vec b, double r) {
  const double reach = r + 2;
  return std::max(a.x, b.x) + reach >= 0 && std::min(a.x, b.x) - reach <= kAreaWidth &&
         std::max(a.y, b.y) + reach >= kAreaTop && std::min(a.y, b.y) - reach <= kAreaBottom + 1;
}

// A track's ends in pixels, those far out cut back along it to a box a long
// way around the area, where its round ends show nowhere: the arithmetic of
// a stroke to a point billions of pixels away stays exact enough there.
// False when no part of it can reach the area, or when its ends lie so far
// apart that their difference is no number.
bool TrackInView(const ScreenMapping& m, const Connection& c, double h, Vec& a, Vec& b) {
  a = At(m, *c.pointA);
  b = At(m, *c.pointB);
  if (!Near(a, b, h)) return false;
  const Vec d = b - a;
  if (!std::isfinite(d.x) || !std::isfinite(d.y)) return false;
  const double far = std::max(1e6, 4 * h);
  const double low[2] = {-far, kAreaTop - far};
  const double high[2] = {kAreaWidth + far, kAreaBottom + far};
  const double from[2] = {a.x, a.y}, step[2] = {d.x, d.y};
  double enter = 0, leave = 1;
  for (int axis = 0; axis < 2; ++axis) {
    if (step[axis] == 0) continue;
    const double t1 = (low[axis] - from[axis]) / step[axis];
    const double t2 = (high[axis] - from[axis]) / step[axis];
    enter = std::max(enter, std::min(t1, t2));
    leave = std::min(leave, std::max(t1, t2));
  }
  if (enter > leave) return false;
  if (enter > 0) a = a + d * enter;
  if (leave < 1) b = Vec{from[0], from[1]} + d * leave;
  return true;
}

// ------------------------------------------------------------- the making

// The edge's lines, with the pixels that the clipped world lines draw.
void TakeEdge(Canvas& canvas, const BoardEdge& edge, const ScreenMapping& m) {
  const TwiceMapping twice = Twice(m);
  for (const EdgeRing& outline : edge.rings) {
    const WorldXY* v = VerticesOf(edge, outline);
    for (std::size_t i = 0; i < outline.count; ++i) {
      const WorldXY& a = v[i];
      const WorldXY& b = v[(i + 1) % outline.count];
      PixelSegment s{};
      if (!MappedToArea(m, twice, a.x, a.y, b.x, b.y, s)) continue;
      WalkLineOnScreen(s.x1, s.y1, s.x2, s.y2, [&](int offset) {
        TakePixel(canvas, offset / kScreenWidth, offset % kScreenWidth - kAreaLeft, kEdgeColour);
      });
    }
  }
}

// The pads near the area, in list order, with their places in pixels.
void PadsNear(const Board& board, const ScreenMapping& m, double reach, std::vector<Vec>& pads) {
  pads.clear();
  for (const Point* p = board.points; p != nullptr; p = p->next) {
    if (!IsPad(*p, board.fab.pads)) continue;
    const Vec at = At(m, *p);
    if (Near(at, at, reach)) pads.push_back(at);
  }
}

// From the topmost down: the mask openings, the holes, the pads, each layer
// from the last point of the list to the first.
void TakePads(Canvas& canvas, const std::vector<Vec>& pads, const CopperSizes& sizes) {
  for (auto at = pads.rbegin(); at != pads.rend() && canvas.untaken != 0; ++at) {
    TakeCircle(canvas, *at, sizes.mask, kMaskColour);
  }
  for (auto at = pads.rbegin(); at != pads.rend() && canvas.untaken != 0; ++at) {
    DrawCapsule(canvas, *at, *at, sizes.hole, kHoleColour);
  }
  for (auto at = pads.rbegin(); at != pads.rend() && canvas.untaken != 0; ++at) {
    DrawCapsule(canvas, *at, *at, sizes.pad, kCopperColour);
  }
}

// From the oldest track, drawn last, to the newest (their serials rise). A
// track covered by an older twin, or by the pads at both its ends, shows
// nowhere.
void TakeTracks(Canvas& canvas, const Board& board, const ScreenMapping& m,
                const CopperSizes& sizes, const Connection* hover,
                std::vector<std::uint32_t>& shown) {
  const PadRule rule = board.fab.pads;
  for (const Connection* c = OldestConnection(&board); c != nullptr && canvas.untaken != 0;
       c = c->prev) {
    if (c->covered != 0) continue;
    Vec a{}, b{};
    if (!TrackInView(m, *c, sizes.track, a, b)) continue;
    if (IsPad(*c->pointA, rule) && IsPad(*c->pointB, rule) &&
        HiddenByEndDiscs(a, b, sizes.track, sizes.pad)) {
      continue;
    }
    canvas.owner = c->serial;
    const std::size_t untaken = canvas.untaken;
    DrawCapsule(canvas, a, b, sizes.track, CopperTrackColour(c, hover));
    if (canvas.untaken != untaken) shown.push_back(c->serial);
  }
  canvas.owner = 0;
}

void Make(CopperRecord& r, const Board* board, const ScreenMapping& m) {
  // Kept: a making allocates nothing once they have grown.
  static std::vector<Vec> pads;
  static BoardEdge edge;
  BeginTaking(r.canvas, kAreaWidth, kAreaTop, kAreaRows);
  r.valid = true;
  r.shown = false;
  r.key = {board, board->revision, m};
  r.hover = hoverConnection;
  r.shownTracks.clear();
  r.edgeOutlines.clear();
  FindBoardEdge(*board, board->fab, edge);
  for (const EdgeRing& o : edge.rings) {
    if (o.outline != nullptr) r.edgeOutlines.push_back(o.outline);
  }
  const CopperSizes sizes = SizesOf(*board, m);
  TakeEdge(r.canvas, edge, m);
  PadsNear(*board, m, std::max(sizes.pad, sizes.mask + 0.5), pads);
  TakePads(r.canvas, pads, sizes);
  TakeTracks(r.canvas, *board, m, sizes, r.hover, r.shownTracks);
}

// The record made again unless it was made for this board as it is, in this view.
void MakeIfChanged(const Board* board, const ScreenMapping& mapping) {
  const CopperKey key{board, board->revision, mapping};
  if (!record.valid || !(record.key == key)) Make(record, board, mapping);
}

// ------------------------------------------------ the record on the screen

bool Empty(const ScreenBox& b) { return b.left > b.right || b.top > b.bottom; }

// Puts the record's taken pixels within the box onto the screen.
void PutBack(const CopperRecord& r, const ScreenBox& box, std::uint8_t* screen) {
  const ScreenBox b{std::max(box.left, kArea.left), std::max(box.top, kArea.top),
                    std::min(box.right, kArea.right), std::min(box.bottom, kArea.bottom)};
  if (Empty(b)) return;
  const Canvas& canvas = r.canvas;
  for (int y = b.top; y <= b.bottom; ++y) {
    const std::uint8_t* taken = &canvas.runCoverage[canvas.Pixel(y, b.left - kAreaLeft)];
    const std::uint8_t* colours = &canvas.colours[canvas.Pixel(y, b.left - kAreaLeft)];
    std::uint8_t* out = screen + y * kScreenWidth + b.left;
    for (int i = 0; i <= b.right - b.left; ++i) {
      if (taken[i] == 255) out[i] = colours[i];
    }
  }
}

// Gives a track's pixels in the record the colour given, on the screen too:
// those it owns among the pixels that each row meets of its stroke.
void Recolour(CopperRecord& r, const Connection* c, std::uint8_t colour, std::uint8_t* screen) {
  const std::uint32_t serial = c->serial;
  if (!std::binary_search(r.shownTracks.begin(), r.shownTracks.end(), serial)) return;
  const ScreenMapping& m = r.key.view;
  const double h = CopperPixels(*r.key.board, m, r.key.board->fab.trackPm) / 2;
  Vec a{}, b{};
  if (!TrackInView(m, *c, h, a, b)) return;
  const Capsule stroke = MakeCapsule(a, b, h);
  Canvas& canvas = r.canvas;
  const int top = static_cast<int>(std::max(std::min(a.y, b.y) - h - 2, double{kAreaTop}));
  const int bottom = static_cast<int>(std::min(std::max(a.y, b.y) + h + 2, double{kAreaBottom}));
  for (int y = top; y <= bottom; ++y) {
    const Span span = stroke.RowSpan(y + 0.5, Reach::Outer);
    if (span.Empty()) continue;
    const int left = static_cast<int>(std::max(std::ceil(span.from - 0.5), 0.0));
    const int right = static_cast<int>(std::min(std::floor(span.to - 0.5), kAreaWidth - 1.0));
    const std::size_t row = canvas.Pixel(y, 0);
    for (int x = left; x <= right; ++x) {
      if (canvas.owners[row + x] != serial) continue;
      canvas.colours[row + x] = colour;
      screen[y * kScreenWidth + kAreaLeft + x] = colour;
    }
  }
}

// The hovered connection changed: its old and new tracks recoloured.
void MoveHover(CopperRecord& r, std::uint8_t* screen) {
  const Connection* before = r.hover;
  const Connection* now = hoverConnection;
  if (before == now) return;
  if (before != nullptr) Recolour(r, before, CopperTrackColour(before, nullptr), screen);
  if (now != nullptr) Recolour(r, now, CopperTrackColour(now, now), screen);
  r.hover = now;
}

void Draw(const Board* board, const ScreenMapping& mapping) {
  ScreenBox drawnOver{0, 0, -1, -1};
  const bool overdrawn = TakeWrittenBox(drawnOver);
  std::uint8_t* const screen = BeginLinesOnScreen();
  MakeIfChanged(board, mapping);
  if (!record.shown) {
    PutBack(record, kArea, screen);
    record.shown = true;
  } else {
    MoveHover(record, screen);
    if (overdrawn) PutBack(record, drawnOver, screen);
  }
  // The screen now shows the record: only what is drawn after this counts.
  ScreenBox own{};
  TakeWrittenBox(own);
}

#ifdef CUPREX_INVARIANTS
// The record draws what a record made afresh draws: drawn by both onto the
// screen as it was, the screen is left as the record drew it.
void CheckCopper(const Board* board, const ScreenMapping& mapping) {
  const std::uint8_t* const shown = ScreenPixels();
  std::vector<std::uint8_t> expected(shown, shown + kScreenWidth * kScreenHeight);
  Draw(board, mapping);
  static CopperRecord fresh;
  Make(fresh, board, mapping);
  PutBack(fresh, kArea, expected.data());
  const Canvas& kept = record.canvas;
  if (!std::equal(expected.begin(), expected.end(), shown) ||
      kept.colours != fresh.canvas.colours || kept.owners != fresh.canvas.owners ||
      kept.runCoverage != fresh.canvas.runCoverage) {
    std::fprintf(stderr, "cuprex: invariant violated: the copper layer draws a fresh making\n");
    std::abort();
  }
}
#endif

}  // namespace

double CopperPixels(const Board& board, const ScreenMapping& m, std::int64_t picometres) {
  return static_cast<double>(picometres) / static_cast<double>(board.fab.unitPm) * m.scale;
}

void DrawCopperLayer(const Board* board, const ScreenMapping& mapping) {
  if (board == nullptr) return;
#ifdef CUPREX_INVARIANTS
  CheckCopper(board, mapping);
#else
  Draw(board, mapping);
#endif
}

const std::vector<const Outline*>& CopperEdgeOutlines(const Board* board,
                                                      const ScreenMapping& mapping) {
  static const std::vector<const Outline*> kNone;
  if (board == nullptr) return kNone;
  MakeIfChanged(board, mapping);
  return record.edgeOutlines;
}

void ForgetCopperLayer() { record = CopperRecord{}; }
