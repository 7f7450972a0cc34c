/*
 * Writes the drill file in one pass: the header defines tool T1, the body selects it and gives one
 * hit per pad, and the end puts it away.
 */
#include "export/excellon.h"

#include "model/decimal_text.h"

namespace {

// Every number carries its decimal point ("2.0", not "2"), so that no
// reader applies a zero-suppression rule to it; to the nanometre, as the
// Gerber files.
void Millimetres(std::string& out, std::int64_t nm) {
  // The text already holds points from earlier numbers, so the search starts where this number
  // begins.
  const std::size_t start = out.size();
  AppendScaled(out, nm, 6);
  if (out.find('.', start) == std::string::npos) out += ".0";
}

void Hit(std::string& out, NmPoint at) {
  out += 'X';
  Millimetres(out, at.x);
  out += 'Y';
  Millimetres(out, at.y);
  out += '\n';
}

void Header(std::string& out, const ExportOptions& options) {
  out += "M48\n";
  out += "; cuprex drill file: one hit per pad, millimetres, absolute\n";
  out += "; #@! TF.GenerationSoftware,cuprex,cuprex,";
  out += CUPREX_VERSION;
  // The creation date is written only for an order. Each line here starts with the newline that
  // ends the one before, so leaving it out leaves no gap.
  if (options.order) out += "\n; #@! TF.CreationDate," + options.creationDate;
  out += "\n; #@! TF.FileFunction," + DrillFunction(options) + "\n";
  out += "METRIC,TZ\n";
  out += "T1C";
  Millimetres(out, options.drillNm);
  out += "\n%\nG90\nG05\n";
}

}  // namespace

std::string DrillFunction(const ExportOptions& options) {
  return options.fab.plated ? "Plated,1,1,PTH" : "NonPlated,1,1,NPTH";
}

void WriteExcellon(const ExportBoard& board, const ExportOptions& options, TextOutput& output) {
  Header(output.text, options);
  output.text += "T1\n";
  for (const ExportPad& pad : board.pads) {
    Hit(output.text, pad.at);
    FlushTextOutput(output);
  }
  output.text += "T0\nM30\n";
}
