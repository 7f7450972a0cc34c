#pragma once
// What an export writes and how: the format, the files, the sizes of the
// made board, the picture's resolution and background. The command line's
// reading of them is export_options.h; the formats themselves are
// export_formats.h.

#include <cstdint>
#include <string>

#include "model/fab_settings.h"

// The rows of the format table (export_formats.cpp), in its order.
enum class ExportFormat : std::uint8_t { Gerber, Drill, Svg, Png };

// The options of the command line, one bit each, for what a format reads.
enum ExportReads : std::uint32_t {
  kReadsOutput = 1u << 0,  // -o
  kReadsUnit = 1u << 1,    // --unit-mm
  kReadsTrack = 1u << 2,   // --track-mm
  kReadsPad = 1u << 3,     // --pad-mm
  kReadsDrill = 1u << 4,   // --drill-mm
  kReadsPads = 1u << 5,    // --pads
  kReadsDpi = 1u << 6,     // --dpi
  kReadsLight = 1u << 7,   // --light
};

struct ExportOptions {
  ExportFormat format = ExportFormat::Gerber;
  std::string input;   // the CUP file
  std::string output;  // -o; empty: beside the input (see ExportOutputPaths); "-": standard output
  // Lengths as whole numbers: a world unit in picometres (it multiplies large
  // coordinates), the rest in nanometres, the resolution of Gerber's 4.6 mm.
  std::int64_t unitPm = 25'400'000;  // 0.0254 mm, one mil
  std::int64_t trackNm = 250'000;
  std::int64_t padNm = 1'600'000;
  std::int64_t drillNm = 800'000;
  PadRule pads = PadRule::Ends;
  int dpi = 300;
  bool light = false;  // white background instead of black
};

// Silkscreen lines: 0.15 mm, or the track width when that is thinner.
std::int64_t SilkscreenWidthNm(const ExportOptions& options);
