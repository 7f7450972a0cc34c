#pragma once
// What an export writes and how: the format, the files, the sizes of the
// made board, the picture's resolution and background. The command line's
// reading of them is export_options.h; the formats themselves are
// export_formats.h.

#include <cstdint>
#include <string>

#include "model/fab_settings.h"

// The rows of the format table (export_formats.cpp), in its order.
enum class ExportFormat : std::uint8_t { Gerber, Drill, Svg, Png, Fab };

// The options of the command line, one bit each, for what a format reads.
enum ExportReads : std::uint32_t {
  kReadsOutput = 1u << 0,   // -o
  kReadsUnit = 1u << 1,     // --unit-mm
  kReadsTrack = 1u << 2,    // --track-mm
  kReadsPad = 1u << 3,      // --pad-mm
  kReadsDrill = 1u << 4,    // --drill-mm
  kReadsPads = 1u << 5,     // --pads
  kReadsDpi = 1u << 6,      // --dpi
  kReadsLight = 1u << 7,    // --light
  kReadsEdge = 1u << 8,     // --edge-group, --edge-margin-mm
  kReadsMask = 1u << 9,     // --mask-mm
  kReadsSide = 1u << 10,    // --side
  kReadsPlated = 1u << 11,  // --plated
  kReadsOrigin = 1u << 12,  // --origin
  kReadsRules = 1u << 13,   // --clearance-mm, --edge-clearance-mm
};

// Where the files put (0, 0): as the format has it (the fab order at the
// edge's lower-left corner, the rest at the world's origin), or as --origin
// says.
enum class ExportOrigin : std::uint8_t { Default, Edge, World };

struct ExportOptions {
  ExportFormat format = ExportFormat::Gerber;
  std::string input;   // the CUP file
  std::string output;  // -o; empty: beside the input (see ExportOutputPaths); "-": standard output
  // The board's settings as this run makes it: the board's own
  // (TakeBoardSettings) with what the command line gave over them.
  FabSettings fab;
  FabSettings given;            // the values of the setting options given
  std::uint32_t givenMask = 0;  // which: 1 << FabSetting
  // Lengths as whole numbers, from `fab`: a world unit in picometres (it
  // multiplies large coordinates), the rest in nanometres, the resolution of
  // Gerber's 4.6 mm.
  std::int64_t unitPm = 25'400'000;  // 0.0254 mm, one mil
  std::int64_t trackNm = 250'000;
  std::int64_t padNm = 1'600'000;
  std::int64_t drillNm = 800'000;
  std::int64_t maskNm = 50'000;
  PadRule pads = PadRule::Ends;
  int dpi = 300;
  bool light = false;  // white background instead of black
  ExportOrigin origin = ExportOrigin::Default;
  // Writing the files of the fab order: they carry the attributes a fab's
  // CAM reads beside the layer's function (.Part, .SameCoordinates,
  // .CreationDate, the nets). The date is ISO 8601, as the files write it.
  bool order = false;
  std::string creationDate;
};

// The board's settings, with the setting options given over them, as the
// settings of the run (fab and the lengths from it).
void TakeBoardSettings(ExportOptions& options, const FabSettings& board);

// Whether the files' (0, 0) is the edge's lower-left corner.
bool OriginAtEdge(const ExportOptions& options);

// Silkscreen lines: 0.15 mm, or the track width when that is thinner.
std::int64_t SilkscreenWidthNm(const ExportOptions& options);
