#include "export/gerber.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

#include "model/decimal_text.h"

namespace {

constexpr int kTrackAperture = 10;
constexpr int kPadAperture = 11;
constexpr int kSilkscreenAperture = 10;
constexpr int kMaskAperture = 10;
constexpr int kEdgeAperture = 10;
constexpr std::int64_t kEdgeLineNm = 100'000;

// The X2 attributes are written as standard comments ("G04 #@! TF...*"), the
// form the format gives for readers that know no attributes: X2 readers take
// them as attributes, older readers (gerbv among them) read past them
// without complaint, where "%TF...*%" makes gerbv report an error.
constexpr const char* kAttributePrefix = "G04 #@! ";

void Line(std::string& out, std::string_view text) {
  out += text;
  out += '\n';
}

void Attribute(std::string& out, std::string_view attribute) {
  out += kAttributePrefix;
  out += attribute;
  out += "*\n";
}

// A comment holds no '*' or '%' and only printable ASCII.
std::string CommentText(std::string_view text) {
  std::string clean;
  for (char c : text) {
    const bool printable = c >= 32 && c <= 126 && c != '*' && c != '%';
    clean += printable ? c : '?';
  }
  return clean;
}

void Header(std::string& out, const ExportBoard& board, const ExportOptions& options,
            std::string_view function, std::string_view polarity, std::string_view what) {
  out += "G04 cuprex ";
  out += what;
  out += " of the board ";
  out += CommentText(board.name);
  out += "*\n";
  Attribute(out, std::string("TF.GenerationSoftware,cuprex,cuprex,") + CUPREX_VERSION);
  if (options.order) {
    Attribute(out, "TF.CreationDate," + options.creationDate);
    Attribute(out, "TF.Part,Single");
    Attribute(out, "TF.SameCoordinates");
  }
  Attribute(out, std::string("TF.FileFunction,") + std::string(function));
  Attribute(out, std::string("TF.FilePolarity,") + std::string(polarity));
  Line(out, "%FSLAX46Y46*%");
  Line(out, "%MOMM*%");
  Line(out, "%LPD*%");
}

void Aperture(std::string& out, int number, std::int64_t diameterNm, std::string_view function) {
  if (!function.empty()) Attribute(out, std::string("TA.AperFunction,") + std::string(function));
  out += "%ADD";
  AppendInteger(out, number);
  out += "C,";
  AppendScaled(out, diameterNm, 6);
  out += "*%\n";
}

void Select(std::string& out, int aperture) {
  out += 'D';
  AppendInteger(out, aperture);
  out += "*\n";
}

// Where the pen stands. Coordinates are modal: one that does not change is
// not written again (but an operation always names one).
struct Pen {
  NmPoint at{0, 0};
  bool known = false;
};

// Coordinates in the 4.6 format are whole nanometres; with leading zeros
// omitted they are plain integers.
void Operation(std::string& out, Pen& pen, NmPoint at, std::string_view code) {
  if (!pen.known || at.x != pen.at.x || at.y == pen.at.y) {
    out += 'X';
    AppendInteger(out, at.x);
  }
  if (!pen.known || at.y != pen.at.y) {
    out += 'Y';
    AppendInteger(out, at.y);
  }
  out += code;
  out += "*\n";
  pen = {at, true};
}

void Draw(std::string& out, Pen& pen, const ExportTrack& track, const ExportTrack* next) {
  NmPoint from{};
  NmPoint to{};
  OrientTrack(pen.at, track, next, from, to);
  if (!pen.known || !(pen.at == from)) Operation(out, pen, from, "D02");
  Operation(out, pen, to, "D01");
}

void Finish(std::string& out) { Line(out, "M02*"); }

// The vertices drawn round back to the first; a single vertex is a dot.
void ClosedPath(std::string& out, Pen& pen, const NmPoint* v, std::size_t count) {
  Operation(out, pen, v[0], "D02");
  for (std::size_t i = 1; i < count; ++i) Operation(out, pen, v[i], "D01");
  Operation(out, pen, v[0], "D01");
}

// The net attribute of the objects that follow: its name, and for a pad
// that points of other nets share, theirs too.
void NetAttribute(std::string& out, std::uint32_t net, const std::vector<std::uint32_t>* shared) {
  out += kAttributePrefix;
  out += "TO.N,N";
  AppendInteger(out, net + 1);
  if (shared != nullptr) {
    for (std::uint32_t other : *shared) {
      if (other == net) continue;
      out += ",N";
      AppendInteger(out, other + 1);
    }
  }
  out += "*\n";
}

// The objects' indices, for the order grouped by net (each net's in list
// order), so that one attribute stands before each net's run.
template <typename T>
std::vector<std::uint32_t> ByNet(const std::vector<T>& objects) {
  std::vector<std::uint32_t> order(objects.size());
  std::iota(order.begin(), order.end(), 0u);
  // As a stable sort, without its temporary buffer.
  std::sort(order.begin(), order.end(), [&objects](std::uint32_t a, std::uint32_t b) {
    return objects[a].net != objects[b].net ? objects[a].net < objects[b].net : a < b;
  });
  return order;
}

void CopperTracks(TextOutput& output, const ExportBoard& board, bool nets, Pen& pen) {
  std::string& out = output.text;
  Select(out, kTrackAperture);
  std::vector<std::uint32_t> order;
  if (nets) order = ByNet(board.tracks);
  const auto at = [&](std::size_t i) -> const ExportTrack& {
    return board.tracks[nets ? order[i] : i];
  };
  for (std::size_t i = 0; i < board.tracks.size(); ++i) {
    const ExportTrack& track = at(i);
    if (nets && (i == 0 || at(i - 1).net != track.net)) NetAttribute(out, track.net, nullptr);
    Draw(out, pen, track, i + 1 < board.tracks.size() ? &at(i + 1) : nullptr);
    FlushTextOutput(output);
  }
}

void CopperPads(TextOutput& output, const ExportBoard& board, bool nets, Pen& pen) {
  std::string& out = output.text;
  Select(out, kPadAperture);
  std::vector<std::uint32_t> order;
  if (nets) order = ByNet(board.pads);
  bool named = false;
  for (std::size_t i = 0; i < board.pads.size(); ++i) {
    const ExportPad& pad = board.pads[nets ? order[i] : i];
    if (nets) {
      const ExportPad* last = i == 0 ? nullptr : &board.pads[order[i - 1]];
      const bool same = named && last->net == pad.net && last->shared == kNoSharedNets &&
                        pad.shared == kNoSharedNets;
      if (!same) {
        NetAttribute(out, pad.net,
                     pad.shared == kNoSharedNets ? nullptr : &board.sharedNets[pad.shared]);
      }
      named = true;
    }
    Operation(out, pen, pad.at, "D03");
    FlushTextOutput(output);
  }
}

}  // namespace

std::string CopperFunction(const ExportOptions& options) {
  return options.fab.side == CopperSide::Bottom ? "Copper,L1,Bot" : "Copper,L1,Top";
}

std::string MaskFunction(const ExportOptions& options) {
  return options.fab.side == CopperSide::Bottom ? "Soldermask,Bot" : "Soldermask,Top";
}

void WriteGerberCopper(const ExportBoard& board, const ExportOptions& options, TextOutput& output) {
  std::string& out = output.text;
  Header(out, board, options, CopperFunction(options), "Positive", "copper");
  Aperture(out, kTrackAperture, options.trackNm, "Conductor");
  Aperture(out, kPadAperture, options.padNm, "ComponentPad");
  Attribute(out, "TD");
  Line(out, "G01*");
  Pen pen;
  CopperTracks(output, board, options.order, pen);
  CopperPads(output, board, options.order, pen);
  if (options.order && (!board.tracks.empty() || !board.pads.empty())) Attribute(out, "TD");
  Finish(out);
}

// The mask's image is its openings (negative polarity, as a fab reads it):
// a disc of the pad and the mask's margin all round at every pad.
void WriteGerberMask(const ExportBoard& board, const ExportOptions& options, TextOutput& output) {
  std::string& out = output.text;
  Header(out, board, options, MaskFunction(options), "Negative", "solder mask");
  Aperture(out, kMaskAperture, options.padNm + 2 * options.maskNm, "");
  Line(out, "G01*");
  Select(out, kMaskAperture);
  Pen pen;
  for (const ExportPad& pad : board.pads) {
    Operation(out, pen, pad.at, "D03");
    FlushTextOutput(output);
  }
  Finish(out);
}

void WriteGerberSilkscreen(const ExportBoard& board, const ExportOptions& options,
                           TextOutput& output) {
  std::string& out = output.text;
  Header(out, board, options, kSilkscreenFunction, "Positive", "silkscreen");
  Aperture(out, kSilkscreenAperture, SilkscreenWidthNm(options), "");
  Line(out, "G01*");
  Select(out, kSilkscreenAperture);
  Pen pen;
  for (const ExportOutline& outline : board.outlines) {
    if (!OnSilkscreen(outline)) continue;
    ClosedPath(out, pen, VerticesOf(board, outline), outline.count);
    FlushTextOutput(output);
  }
  Finish(out);
}

// Every ring of the edge closed, the outer one first, with a thin line: a
// fab cuts along the line's middle.
void WriteGerberEdge(const ExportBoard& board, const ExportOptions& options, TextOutput& output) {
  std::string& out = output.text;
  Header(out, board, options, kEdgeFunction, "Positive", "board edge");
  Aperture(out, kEdgeAperture, kEdgeLineNm, "Profile");
  Line(out, "G01*");
  Select(out, kEdgeAperture);
  Pen pen;
  for (const NmRing& ring : board.edgeRings) {
    ClosedPath(out, pen, board.edgeVertices.data() + ring.first, ring.count);
  }
  Finish(out);
}
