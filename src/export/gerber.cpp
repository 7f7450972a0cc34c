#include "export/gerber.h"

#include <string_view>

#include "export/text_output.h"
#include "model/decimal_text.h"

namespace {

constexpr int kTrackAperture = 10;
constexpr int kPadAperture = 11;
constexpr int kSilkscreenAperture = 10;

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
  Pen pen;
  for (std::size_t i = 0; i < board.tracks.size(); ++i) {
    Draw(out, pen, board.tracks[i], i + 1 < board.tracks.size() ? &board.tracks[i + 1] : nullptr);
    FlushTextOutput(output);
  }
  Select(out, kPadAperture);
  for (const ExportPad& pad : board.pads) {
    Operation(out, pen, pad.at, "D03");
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
  Pen pen;
  for (const ExportOutline& outline : board.outlines) {
    if (outline.count == 0) continue;
    const NmPoint* v = VerticesOf(board, outline);
    Operation(out, pen, v[0], "D02");
    for (std::size_t i = 1; i < outline.count; ++i) Operation(out, pen, v[i], "D01");
    Operation(out, pen, v[0], "D01");  // closed; a single vertex is a dot
    FlushTextOutput(output);
  }
  return Finish(output, reason);
}
