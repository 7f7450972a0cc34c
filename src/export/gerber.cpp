#include "export/gerber.h"

#include <string_view>

#include "export/decimal_text.h"
#include "export/text_output.h"

namespace {

constexpr int kTrackAperture = 10;
constexpr int kPadAperture = 11;
constexpr int kSilkscreenAperture = 10;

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

void Header(std::string& out, const ExportBoard& board, std::string_view function,
            std::string_view what) {
  out += "G04 cuprex ";
  out += what;
  out += " of the board ";
  out += CommentText(board.name);
  out += "*\n";
  Attribute(out, std::string("TF.GenerationSoftware,cuprex,cuprex,") + CUPREX_VERSION);
  Attribute(out, std::string("TF.FileFunction,") + std::string(function));
  Attribute(out, "TF.FilePolarity,Positive");
  Line(out, "%FSLAX46Y46*%");
  Line(out, "%MOMM*%");
  Line(out, "%LPD*%");
}

void Aperture(std::string& out, int number, std::int64_t diameterNm, std::string_view function) {
  if (!function.empty()) Attribute(out, std::string("TA.AperFunction,") + std::string(function));
  out += "%ADD";
  AppendInteger(out, number);
  out += "C,";
  AppendDecimal(out, diameterNm, 6);
  out += "*%\n";
}

void Select(std::string& out, int aperture) {
  out += 'D';
  AppendInteger(out, aperture);
  out += "*\n";
}

// Coordinates in the 4.6 format are whole nanometres; with leading zeros
// omitted they are plain integers.
void Operation(std::string& out, NmPoint at, std::string_view code) {
  out += 'X';
  AppendInteger(out, at.x);
  out += 'Y';
  AppendInteger(out, at.y);
  out += code;
  out += "*\n";
}

// Draws a -> b, moving first unless the pen already stands at a or b.
void Draw(std::string& out, NmPoint& pen, NmPoint a, NmPoint b) {
  if (pen == b && !(pen == a)) std::swap(a, b);
  if (!(pen == a)) Operation(out, a, "D02");
  Operation(out, b, "D01");
  pen = b;
}

bool Finish(TextOutput& output, std::string& reason) {
  Line(output.text, "M02*");
  return CommitTextOutput(output, reason);
}

}  // namespace

bool WriteGerberCopper(const ExportBoard& board, const ExportOptions& options,
                       const std::string& path, std::string& reason) {
  TextOutput output;
  if (!BeginTextOutput(output, path, reason)) return false;
  std::string& out = output.text;
  Header(out, board, "Copper,L1,Top", "copper");
  Aperture(out, kTrackAperture, options.trackNm, "Conductor");
  Aperture(out, kPadAperture, options.padNm, "ComponentPad");
  Attribute(out, "TD");
  Line(out, "G01*");
  Select(out, kTrackAperture);
  // No pen position before the first move: a point the pen cannot stand on.
  NmPoint pen{kMaxCoordinateNm + 1, 0};
  for (const ExportTrack& track : board.tracks) {
    Draw(out, pen, track.a, track.b);
    FlushTextOutput(output);
  }
  Select(out, kPadAperture);
  for (const ExportPad& pad : board.pads) {
    Operation(out, pad.at, "D03");
    FlushTextOutput(output);
  }
  return Finish(output, reason);
}

bool WriteGerberSilkscreen(const ExportBoard& board, const ExportOptions& options,
                           const std::string& path, std::string& reason) {
  TextOutput output;
  if (!BeginTextOutput(output, path, reason)) return false;
  std::string& out = output.text;
  Header(out, board, "Legend,Top", "silkscreen");
  Aperture(out, kSilkscreenAperture, SilkscreenWidthNm(options), "");
  Line(out, "G01*");
  Select(out, kSilkscreenAperture);
  for (const ExportOutline& outline : board.outlines) {
    if (outline.count == 0) continue;
    const NmPoint* v = &board.vertices[outline.first];
    Operation(out, v[0], "D02");
    for (std::size_t i = 1; i < outline.count; ++i) Operation(out, v[i], "D01");
    Operation(out, v[0], "D01");  // closed; a single vertex is a dot
    FlushTextOutput(output);
  }
  return Finish(output, reason);
}
