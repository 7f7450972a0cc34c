#include "export/raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "export/picture.h"
#include "platform/ordered_jobs.h"
#include "platform/png_stream.h"
#include "platform/text_file.h"
#include "raster/canvas.h"

namespace {

constexpr double kNmPerInch = 25'400'000.0;
// A band holds about this many pixels, at least 8 rows: with its coverage,
// the list of pixels a run touched and its compressed rows, some 12 bytes
// each, in each slot.
constexpr std::int64_t kBandPixels = std::int64_t{1} << 19;
constexpr std::uint32_t kNoRun = std::numeric_limits<std::uint32_t>::max();

// Where the board's nanometres fall in the picture's pixels.
struct PicturePlace {
  PictureFrame frame;
  double pixelsPerNm;

  Vec At(NmPoint p) const {
    return {static_cast<double>(PictureX(frame, p)) * pixelsPerNm,
            static_cast<double>(PictureY(frame, p)) * pixelsPerNm};
  }
  double Length(std::int64_t nm) const { return static_cast<double>(nm) * pixelsPerNm; }
};

std::uint8_t BackgroundOf(const ExportOptions& options) { return options.light ? 15 : 0; }

// ---- what is drawn, in order -------------------------------------------------

enum class ItemKind : std::uint8_t { Outline, Track, Pad, Hole };

// One shape of the picture (an outline's edge, a track, a pad, a hole) with
// the run it belongs to and the rows it may reach. The items stand in the
// order they are drawn.
struct DrawItem {
  ItemKind kind;
  std::uint32_t index;  // into the board's outlines, tracks or pads
  std::uint32_t edge;   // an outline's edge: its first vertex
  std::uint32_t run;    // kNoRun for a shape drawn straight onto the picture
  int top;              // rows of the picture it may touch
  int bottom;
};

struct HalfWidths {
  double track, pad, hole, silk;  // in pixels
};

HalfWidths HalfWidthsOf(const PicturePlace& place, const ExportOptions& options) {
  return {place.Length(options.trackNm) / 2, place.Length(options.padNm) / 2,
          place.Length(options.drillNm) / 2, place.Length(SilkscreenWidthNm(options)) / 2};
}

bool HiddenByPads(const PicturePlace& place, const ExportTrack& t, const HalfWidths& widths) {
  return t.padsAtBothEnds &&
         HiddenByEndDiscs(place.At(t.a), place.At(t.b), widths.track, widths.pad);
}

// The rows between two centres' that a shape of half width h may touch,
// a row more each way for what a stamp or a rounding adds.
void SetRows(DrawItem& item, Vec a, Vec b, double h, int height) {
  const double top = std::floor(std::min(a.y, b.y) - h - kPixelReach) - 1;
  const double bottom = std::floor(std::max(a.y, b.y) + h + kPixelReach) + 1;
  item.top = static_cast<int>(std::clamp(top, 0.0, height - 1.0));
  item.bottom = static_cast<int>(std::clamp(bottom, 0.0, height - 1.0));
}

void AddOutlines(const PicturePlace& place, const ExportBoard& board, double silk, int height,
                 std::vector<DrawItem>& items) {
  for (std::uint32_t o = 0; o < board.outlines.size(); ++o) {
    const ExportOutline& outline = board.outlines[o];
    const NmPoint* v = VerticesOf(board, outline);
    for (std::uint32_t i = 0; i < outline.count; ++i) {
      DrawItem item{ItemKind::Outline, o, i, kNoRun, 0, 0};
      SetRows(item, place.At(v[i]), place.At(v[(i + 1) % outline.count]), silk, height);
      items.push_back(item);
    }
  }
}

// Layers from the bottom: outlines, tracks, pads, holes. Tracks of one colour
// that follow each other make one run, pads likewise, all holes one.
std::vector<DrawItem> DrawItems(const PicturePlace& place, const ExportBoard& board,
                                const HalfWidths& widths, int height) {
  std::vector<DrawItem> items;
  AddOutlines(place, board, widths.silk, height, items);
  std::uint32_t run = 0;
  const ExportTrack* previous = nullptr;
  for (std::uint32_t i = 0; i < board.tracks.size(); ++i) {
    const ExportTrack& t = board.tracks[i];
    if (HiddenByPads(place, t, widths)) continue;
    if (previous != nullptr && previous->colour != t.colour) ++run;
    previous = &t;
    DrawItem item{ItemKind::Track, i, 0, run, 0, 0};
    SetRows(item, place.At(t.a), place.At(t.b), widths.track, height);
    items.push_back(item);
  }
  for (ItemKind kind : {ItemKind::Pad, ItemKind::Hole}) {
    ++run;  // the holes are a run of their own, even in a pad's colour
    for (std::uint32_t i = 0; i < board.pads.size(); ++i) {
      const ExportPad& p = board.pads[i];
      if (kind == ItemKind::Pad && i > 0 && board.pads[i - 1].colour != p.colour) ++run;
      DrawItem item{kind, i, 0, run, 0, 0};
      SetRows(item, place.At(p.at), place.At(p.at),
              kind == ItemKind::Pad ? widths.pad : widths.hole, height);
      items.push_back(item);
    }
  }
  return items;
}

void DrawOne(Canvas& canvas, const PicturePlace& place, const DrawItem& item,
             const ExportBoard& board, const ExportOptions& options, const HalfWidths& widths) {
  if (item.kind == ItemKind::Outline) {
    EndRun(canvas);
    const ExportOutline& outline = board.outlines[item.index];
    const NmPoint* v = VerticesOf(board, outline);
    const Vec a = place.At(v[item.edge]);
    if (outline.count == 1) DrawCapsule(canvas, a, a, widths.silk, outline.colour);
    if (outline.count > 1) {
      DrawDashedLine(canvas, a, place.At(v[(item.edge + 1) % outline.count]), widths.silk,
                     place.Length(kDashNm), place.Length(kGapNm), outline.colour);
    }
    return;
  }
  if (item.kind == ItemKind::Track) {
    const ExportTrack& t = board.tracks[item.index];
    ContinueRun(canvas, item.run, t.colour);
    DrawCapsule(canvas, place.At(t.a), place.At(t.b), widths.track, t.colour);
    return;
  }
  const Vec at = place.At(board.pads[item.index].at);
  const bool pad = item.kind == ItemKind::Pad;
  const std::uint8_t colour = pad ? board.pads[item.index].colour : BackgroundOf(options);
  ContinueRun(canvas, item.run, colour);
  DrawCapsule(canvas, at, at, pad ? widths.pad : widths.hole, colour);
}

// ---- bands -------------------------------------------------------------------

// The items that reach into the band, in drawing order: those that reached
// into the band before and still do, and those whose first row it holds.
// Each band's newcomers are listed in drawing order once, so no band sorts.
struct ActiveItems {
  std::vector<std::uint32_t> firstOf;  // per band: where its newcomers begin in `joining`
  std::vector<std::uint32_t> joining;  // every item, by the band of its first row
  std::vector<std::uint32_t> active;   // in drawing order
  std::vector<std::uint32_t> merged;
};

ActiveItems SweepOf(const std::vector<DrawItem>& items, int bandRows, int bands) {
  ActiveItems sweep;
  sweep.firstOf.assign(static_cast<std::size_t>(bands) + 1, 0);
  for (const DrawItem& item : items) ++sweep.firstOf[item.top / bandRows + 1];
  for (int band = 0; band < bands; ++band) sweep.firstOf[band + 1] += sweep.firstOf[band];
  std::vector<std::uint32_t> next(sweep.firstOf.begin(), sweep.firstOf.end() - 1);
  sweep.joining.resize(items.size());
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    sweep.joining[next[items[i].top / bandRows]++] = i;
  }
  return sweep;
}

void AdvanceTo(ActiveItems& sweep, const std::vector<DrawItem>& items, int band, int top) {
  std::erase_if(sweep.active, [&](std::uint32_t i) { return items[i].bottom < top; });
  const auto from = sweep.joining.begin() + sweep.firstOf[band];
  const auto to = sweep.joining.begin() + sweep.firstOf[band + 1];
  sweep.merged.resize(sweep.active.size() + static_cast<std::size_t>(to - from));
  std::merge(sweep.active.begin(), sweep.active.end(), from, to, sweep.merged.begin());
  sweep.active.swap(sweep.merged);
}

// A band being drawn: its canvas (kept from band to band), its rows and
// the items that reach into it.
struct BandSlot {
  std::unique_ptr<Canvas> canvas;
  int top = 0;
  int rows = 0;
  std::vector<std::uint32_t> items;
};

int BandRowsFor(int width, int height, int bandRows) {
  if (bandRows <= 0) {
    bandRows = static_cast<int>(std::max<std::int64_t>(8, kBandPixels / width / 8 * 8));
  }
  return std::min(bandRows, height);
}

bool SizeOf(const PictureFrame& frame, const ExportOptions& options, int& width, int& height,
            std::string& reason) {
  const std::int64_t w = PixelLength(frame.widthNm, options.dpi);
  const std::int64_t h = PixelLength(frame.heightNm, options.dpi);
  if (w > kMaxPicturePixels / h) {
    reason = "obrazek by mel " + std::to_string(w) + " x " + std::to_string(h) +
             " bodu, nejvys lze " + std::to_string(kMaxPicturePixels) + " (mensi --dpi)";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

int PictureBandSlots() { return JobThreads() + 2; }

std::int64_t PixelLength(std::int64_t nm, int dpi) {
  constexpr std::int64_t kInch = 25'400'000;
  return std::max<std::int64_t>((nm * dpi + kInch - 1) / kInch, 1);
}

bool PictureSize(const ExportBoard& board, const ExportOptions& options, int& width, int& height,
                 std::string& reason) {
  return SizeOf(FrameOf(board, options), options, width, height, reason);
}

bool DrawPictureInBands(const ExportBoard& board, const ExportOptions& options, int bandRows,
                        const BandSink& sink, std::string& reason) {
  const PictureFrame frame = FrameOf(board, options);
  int width = 0, height = 0;
  if (!SizeOf(frame, options, width, height, reason)) return false;
  std::vector<BandSlot> slots(static_cast<std::size_t>(PictureBandSlots()));
  for (BandSlot& slot : slots) {
    slot.canvas = std::make_unique<Canvas>();
    slot.canvas->width = width;
  }
  const PicturePlace place{frame, options.dpi / kNmPerInch};
  const HalfWidths widths = HalfWidthsOf(place, options);
  const std::vector<DrawItem> items = DrawItems(place, board, widths, height);
  const int rows = BandRowsFor(width, height, bandRows);
  OrderedJobs jobs;
  jobs.count = (height + rows - 1) / rows;
  ActiveItems sweep = SweepOf(items, rows, jobs.count);
  jobs.slots = static_cast<int>(slots.size());
  jobs.prepare = [&](int job, int slot) {
    BandSlot& band = slots[static_cast<std::size_t>(slot)];
    band.top = job * rows;
    band.rows = std::min(rows, height - band.top);
    AdvanceTo(sweep, items, job, band.top);
    band.items = sweep.active;
  };
  jobs.run = [&](int, int slot) {
    BandSlot& band = slots[static_cast<std::size_t>(slot)];
    Canvas& canvas = *band.canvas;
    BeginBand(canvas, band.top, band.rows, BackgroundOf(options));
    for (std::uint32_t i : band.items) DrawOne(canvas, place, items[i], board, options, widths);
    EndRun(canvas);
    sink.keep(slot, canvas.rgb.data(), band.top, band.rows);
  };
  jobs.take = [&](int, int slot) {
    const BandSlot& band = slots[static_cast<std::size_t>(slot)];
    return sink.take(slot, band.top, band.rows);
  };
  return RunOrderedJobs(jobs);
}

bool RasterisePicture(const ExportBoard& board, const ExportOptions& options, int bandRows,
                      Raster& raster, std::string& reason) {
  if (!PictureSize(board, options, raster.width, raster.height, reason)) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(raster.width) * 3;
  raster.rgb.resize(rowBytes * raster.height);
  BandSink sink;
  sink.keep = [&](int, const std::uint8_t* rgb, int top, int rows) {
    std::copy(rgb, rgb + rowBytes * rows, raster.rgb.begin() + rowBytes * top);
  };
  sink.take = [](int, int, int) { return true; };
  return DrawPictureInBands(board, options, bandRows, sink, reason);
}

// Each band compressed where it was drawn, then framed into the file in
// order; the progress counts the rows written.
bool WritePngPicture(const ExportBoard& board, const ExportOptions& options,
                     const std::string& path, ExportProgress& progress, std::string& reason) {
  int width = 0, height = 0;
  if (!PictureSize(board, options, width, height, reason)) return false;
  auto file = std::make_unique<TextWriter>();  // its buffer is too large for a stack
  if (!BeginOutputWrite(*file, path)) {
    reason = FileErrorReason(file->error);
    return false;
  }
  TextWrite(*file, PngStartBytes(width, height));
  PngStream png;
  std::vector<PngBand> bands(static_cast<std::size_t>(PictureBandSlots()));
  std::vector<char> compressed(bands.size(), 0);
  BandSink sink;
  sink.keep = [&](int slot, const std::uint8_t* rgb, int, int rows) {
    compressed[slot] = CompressPngBand(rgb, width, rows, bands[slot]);
  };
  sink.take = [&](int slot, int top, int rows) {
    if (compressed[slot] == 0) reason = "chyba knihovny zlib: nedostatek pameti";
    if (compressed[slot] != 0) TextWrite(*file, PngBandBytes(png, bands[slot]));
    if (file->error != 0) reason = FileErrorReason(file->error);
    return reason.empty() && ReportExportProgress(progress, static_cast<std::uint64_t>(top + rows),
                                                  static_cast<std::uint64_t>(height));
  };
  const bool drawn = DrawPictureInBands(board, options, 0, sink, reason);
  if (drawn) TextWrite(*file, PngEndBytes(png));
  if (!drawn) {
    AbandonTextWrite(*file);
    return false;
  }
  if (CommitTextWrite(*file)) return true;
  reason = FileErrorReason(file->error);
  return false;
}
