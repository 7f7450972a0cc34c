#pragma once
// What an export writes and how: the format, the files, the sizes of the
// made board, the picture's resolution and background.

#include <cstdint>
#include <string>

#include "model/fab_settings.h"

enum class ExportFormat : std::uint8_t { Gerber, Drill, Svg, Png };

struct ExportOptions {
  ExportFormat format = ExportFormat::Gerber;
  std::string input;   // the CUP file
  std::string output;  // -o; empty: beside the input (see ExportOutputPaths)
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

enum class ParseResult : std::uint8_t { Ok, Help, UsageError };

// Parses the arguments that follow "--export". On a usage error `problem`
// says what is wrong, in one line.
ParseResult ParseExportArguments(int argc, char** argv, ExportOptions& options,
                                 std::string& problem);

// The usage text of --export, for the usage error and the program's --help.
const char* ExportUsageText();

// Silkscreen lines: 0.15 mm, or the track width when that is thinner.
std::int64_t SilkscreenWidthNm(const ExportOptions& options);
