/*
 * Builds the drawing as one growing string that is handed to the file piece by piece. WriteSvg
 * fixes the picture frame once and passes it to each stage, so that the layers share one mapping
 * from board to picture. SVG paints in document order, so the order of the calls is the stacking
 * order: background, outlines, tracks, pads, and last the holes, which are dots in the background
 * colour. Neighbouring tracks or pads of one colour share a path element, which keeps the file
 * small.
 */
#include "export/svg.h"

#include <string_view>

#include "export/picture.h"
#include "export/text_output.h"
#include "model/decimal_text.h"

namespace {

constexpr std::int64_t kNmPerMicrometre = 1000;

// A length of the picture in millimetres, to the micrometre.
void Mm(std::string& out, std::int64_t nm) {
  // Rounding comes first, then three decimals are placed: 1234567 nm becomes 1235 micrometres and
  // is written as 1.235.
  AppendScaled(out, DivideRounded(nm, kNmPerMicrometre), 3);
}

void Colour(std::string& out, Rgb colour) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // High four bits first, then the low four: a channel of 200 gives C8, as 200 >> 4 is 12 and 200
  // & 15 is 8.
  const char text[7] = {'#',
                        kHex[colour.r >> 4],
                        kHex[colour.r & 15],
                        kHex[colour.g >> 4],
                        kHex[colour.g & 15],
                        kHex[colour.b >> 4],
                        kHex[colour.b & 15]};
  // The array has no terminating null, so its size must be passed.
  out.append(text, sizeof text);
}

// Quotes pass unescaped, so the result suits element content such as the title, not a quoted
// attribute. What comes out is plain ASCII, which agrees with the UTF-8 declared in the header.
void XmlText(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out +=
          c >= 32 && c <= 126 ? c : '?';  // board texts are single bytes of the screen's code page
    }
  }
}

void Attribute(std::string& out, std::string_view name, std::int64_t nm) {
  out += ' ';
  out += name;
  out += "=\"";
  Mm(out, nm);
  out += '"';
}

void Point(std::string& out, const PictureFrame& frame, NmPoint at, std::string_view x,
           std::string_view y) {
  Attribute(out, x, PictureX(frame, at));
  Attribute(out, y, PictureY(frame, at));
}

void Circle(std::string& out, const PictureFrame& frame, NmPoint at, std::int64_t diameterNm,
            Rgb fill) {
  out += "<circle";
  Point(out, frame, at, "cx", "cy");
  Attribute(out, "r", diameterNm / 2);
  out += " fill=\"";
  Colour(out, fill);
  out += "\"/>\n";
}

void Header(std::string& out, const ExportBoard& board, const ExportOptions& options,
            const PictureFrame& frame) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  Mm(out, frame.widthNm);
  out += "mm\" height=\"";
  Mm(out, frame.heightNm);
  // The viewBox repeats the size in millimetres, so one user unit is one millimetre and later
  // lengths need no unit.
  out += "mm\" viewBox=\"0 0 ";
  Mm(out, frame.widthNm);
  out += ' ';
  Mm(out, frame.heightNm);
  out += "\">\n<title>";
  XmlText(out, board.name);
  out += "</title>\n<rect x=\"0\" y=\"0\"";
  Attribute(out, "width", frame.widthNm);
  Attribute(out, "height", frame.heightNm);
  out += " fill=\"";
  Colour(out, BackgroundColour(options));
  out += "\"/>\n";
}

// Each edge is a line of its own, so that its dashes start at its first
// vertex as on the screen.
void Outlines(TextOutput& output, const ExportBoard& board, const ExportOptions& options,
              const PictureFrame& frame) {
  // The reference stays good across flushes, because FlushTextOutput clears the string and does
  // not replace it.
  std::string& out = output.text;
  out += "<g fill=\"none\" stroke-linecap=\"butt\"";
  Attribute(out, "stroke-width", SilkscreenWidthNm(options));
  out += " stroke-dasharray=\"";
  Mm(out, kDashNm);
  out += ' ';
  Mm(out, kGapNm);
  out += "\">\n";
  for (const ExportOutline& outline : board.outlines) {
    const NmPoint* v = VerticesOf(board, outline);
    // A line of no length with butt ends would paint nothing, so a lone vertex becomes a filled
    // disc as wide as the stroke. Its own fill overrides the "none" of the group.
    if (outline.count == 1)
      Circle(out, frame, v[0], SilkscreenWidthNm(options), PaletteColour(outline.colour));
    for (std::size_t i = 0; outline.count > 1 && i < outline.count; ++i) {
      out += "<line";
      Point(out, frame, v[i], "x1", "y1");
      // The remainder closes the outline: with 4 vertices, the edge from v[3] goes back to v[0].
      Point(out, frame, v[(i + 1) % outline.count], "x2", "y2");
      out += " stroke=\"";
      Colour(out, PaletteColour(outline.colour));
      out += "\"/>\n";
      FlushTextOutput(output);
    }
  }
  out += "</g>\n";
}

void PathPoint(std::string& out, const PictureFrame& frame, char command, NmPoint at) {
  out += command;
  Mm(out, PictureX(frame, at));
  out += ' ';
  Mm(out, PictureY(frame, at));
}

// One step of a path to `to`: a dot (a subpath of no length, which round
// ends make a disc), or a line, along an axis where it can.
void PathStep(std::string& out, const PictureFrame& frame, NmPoint from, NmPoint to) {
  if (to == from) {
    out += "h0";
  } else if (to.y == from.y) {
    // Capital H and V take absolute positions, so the coordinate that does not change can be left
    // out.
    out += 'H';
    Mm(out, PictureX(frame, to));
  } else if (to.x == from.x) {
    out += 'V';
    Mm(out, PictureY(frame, to));
  } else {
    PathPoint(out, frame, 'L', to);
  }
}

// Leaves the element and its d attribute open; the caller appends the path commands and then
// closes both.
void BeginPath(std::string& out, Rgb colour, std::int64_t widthNm) {
  out += "<path stroke=\"";
  Colour(out, colour);
  out += '"';
  Attribute(out, "stroke-width", widthNm);
  out += " d=\"";
}

// Round ends and joins make a path the union of its round-ended strokes.
void Tracks(TextOutput& output, const ExportBoard& board, const ExportOptions& options,
            const PictureFrame& frame) {
  std::string& out = output.text;
  out += "<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  const std::vector<ExportTrack>& tracks = board.tracks;
  NmPoint pen{};  // where the path stands
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    // A run of equal colours is one path: colours 2, 2, 5 start paths at the first and third track
    // and end them at the second and third.
    const bool first = i == 0 || tracks[i - 1].colour != tracks[i].colour;
    const bool last = i + 1 == tracks.size() || tracks[i + 1].colour != tracks[i].colour;
    if (first) BeginPath(out, PaletteColour(tracks[i].colour), options.trackNm);
    NmPoint from{}, to{};
    // The pen of another colour's path means nothing here, so a run starts from the track's own
    // end a; null likewise keeps the next run out of the choice of direction.
    OrientTrack(first ? tracks[i].a : pen, tracks[i], last ? nullptr : &tracks[i + 1], from, to);
    // A path has to begin with M, even if the old pen happens to equal `from`. Later an M is
    // written only where the line breaks off, so that touching tracks stay joined.
    if (first || !(pen == from)) PathPoint(out, frame, 'M', from);
    PathStep(out, frame, from, to);
    pen = to;
    if (last) out += "\"/>\n";
    // This may cut the text inside an open path, which is harmless as the pieces follow one
    // another in the file.
    FlushTextOutput(output);
  }
  out += "</g>\n";
}

// Each pad and hole a dot of its diameter.
template <typename ColourOf>
void Dots(TextOutput& output, const ExportBoard& board, const PictureFrame& frame,
          std::int64_t diameterNm, ColourOf colourOf) {
  std::string& out = output.text;
  const std::vector<ExportPad>& pads = board.pads;
  for (std::size_t i = 0; i < pads.size(); ++i) {
    const Rgb colour = colourOf(pads[i]);
    // The colour is worked out again for the neighbours, so colourOf must give the same answer
    // each time for the same pad.
    if (i == 0 || !(colourOf(pads[i - 1]) == colour)) BeginPath(out, colour, diameterNm);
    PathPoint(out, frame, 'M', pads[i].at);
    out += "h0";
    if (i + 1 == pads.size() || !(colourOf(pads[i + 1]) == colour)) out += "\"/>\n";
    FlushTextOutput(output);
  }
}

void PadsAndHoles(TextOutput& output, const ExportBoard& board, const ExportOptions& options,
                  const PictureFrame& frame) {
  output.text += "<g fill=\"none\" stroke-linecap=\"round\">\n";
  // Pads are finished before the first hole is drawn; otherwise a later pad that overlaps a hole
  // would cover it.
  Dots(output, board, frame, options.padNm,
       [](const ExportPad& pad) { return PaletteColour(pad.colour); });
  Dots(output, board, frame, options.drillNm,
       [&](const ExportPad&) { return BackgroundColour(options); });
  output.text += "</g>\n";
}

}  // namespace

bool WriteSvg(const ExportBoard& board, const ExportOptions& options, const std::string& path,
              std::string& reason) {
  TextOutput output;
  if (!BeginTextOutput(output, path, reason)) return false;
  const PictureFrame frame = FrameOf(board, options);
  Header(output.text, board, options, frame);
  Outlines(output, board, options, frame);
  Tracks(output, board, options, frame);
  PadsAndHoles(output, board, options, frame);
  output.text += "</svg>\n";
  return CommitTextOutput(output, reason);
}
