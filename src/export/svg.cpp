#include "export/svg.h"

#include <cstdio>
#include <string_view>

#include "export/decimal_text.h"
#include "export/picture.h"
#include "export/text_output.h"

namespace {

constexpr std::int64_t kNmPerMicrometre = 1000;

// A length of the picture in millimetres, to the micrometre.
void Mm(std::string& out, std::int64_t nm) {
  AppendDecimal(out, DivideRounded(nm, kNmPerMicrometre), 3);
}

void Colour(std::string& out, Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
  out += text;
}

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
  std::string& out = output.text;
  out += "<g fill=\"none\" stroke-linecap=\"butt\"";
  Attribute(out, "stroke-width", SilkscreenWidthNm(options));
  out += " stroke-dasharray=\"";
  Mm(out, kDashNm);
  out += ' ';
  Mm(out, kGapNm);
  out += "\">\n";
  for (const ExportOutline& outline : board.outlines) {
    const NmPoint* v = &board.vertices[outline.first];
    if (outline.count == 1)
      Circle(out, frame, v[0], SilkscreenWidthNm(options), PaletteColour(outline.colour));
    for (std::size_t i = 0; outline.count > 1 && i < outline.count; ++i) {
      out += "<line";
      Point(out, frame, v[i], "x1", "y1");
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

// Runs of tracks as IsDot says; a dot is the disc its round ends make.
void Tracks(TextOutput& output, const ExportBoard& board, const ExportOptions& options,
            const PictureFrame& frame) {
  std::string& out = output.text;
  out += "<g fill=\"none\" stroke-linecap=\"round\"";
  Attribute(out, "stroke-width", options.trackNm);
  out += ">\n";
  bool inPath = false;
  int pathColour = -1;
  for (const ExportTrack& track : board.tracks) {
    const bool dot = IsDot(track);
    if (inPath && (dot || track.colour != pathColour)) {
      out += "\"/>\n";
      inPath = false;
    }
    if (dot) {
      Circle(out, frame, track.a, options.trackNm, PaletteColour(track.colour));
      continue;
    }
    if (!inPath) {
      out += "<path stroke=\"";
      Colour(out, PaletteColour(track.colour));
      out += "\" d=\"";
      inPath = true;
      pathColour = track.colour;
    }
    PathPoint(out, frame, 'M', track.a);
    PathPoint(out, frame, 'L', track.b);
    FlushTextOutput(output);
  }
  if (inPath) out += "\"/>\n";
  out += "</g>\n";
}

void PadsAndHoles(TextOutput& output, const ExportBoard& board, const ExportOptions& options,
                  const PictureFrame& frame) {
  std::string& out = output.text;
  out += "<g stroke=\"none\">\n";
  for (const ExportPad& pad : board.pads) {
    Circle(out, frame, pad.at, options.padNm, PaletteColour(pad.colour));
    FlushTextOutput(output);
  }
  for (const ExportPad& pad : board.pads) {
    Circle(out, frame, pad.at, options.drillNm, BackgroundColour(options));
    FlushTextOutput(output);
  }
  out += "</g>\n";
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
