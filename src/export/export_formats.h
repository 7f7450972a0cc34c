#pragma once
// The export formats, one row each: its name on the command line, its files
// (the extension each takes beside the board and its writer), the options it
// reads and its lines of the usage text. The option parser, the usage, the
// menu's export and the names of the files all come from these rows: a new
// format is a value of ExportFormat, a row here and its writers.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "export/board_geometry.h"
#include "export/export_progress.h"
#include "export/export_settings.h"

// Writes one file; false with the reason, the target left as it was. Long
// work reports through progress and stops when it says so.
using ExportWriter = bool (*)(const ExportBoard& board, const ExportOptions& options,
                              const std::string& path, ExportProgress& progress,
                              std::string& reason);

struct ExportFileKind {
  const char* extension;  // beside the board: its name with this extension (".gtl")
  const char* bottom;     // the same with the copper on the bottom (".gbl")
  ExportWriter write;
};

// The file's extension for the copper on that side.
inline const char* ExtensionOf(const ExportFileKind& kind, CopperSide side) {
  return side == CopperSide::Bottom ? kind.bottom : kind.extension;
}

struct ExportFormatRow {
  ExportFormat format;
  const char* name;  // "gerber"
  std::span<const ExportFileKind> files;
  std::uint32_t reads;     // ExportReads bits: the options that change what it writes
  std::string_view usage;  // its lines under FORMAT in the usage text (Czech; Tr translates)
};

// Every format, in the order of ExportFormat (and of the menu's export).
std::span<const ExportFormatRow> ExportFormats();
const ExportFormatRow& ExportFormatOf(ExportFormat format);
// The row of that name, or null.
const ExportFormatRow* FindExportFormat(std::string_view name);
// "gerber, drill, svg, png nebo fab"
std::string ExportFormatNames();
