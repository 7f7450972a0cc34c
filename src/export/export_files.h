#pragma once
// Which files an export writes, and the writing of them.
//
// Beside the board FILE (its last extension replaced): gerber FILE.GTL
// (copper) and FILE.GTO (silkscreen), drill FILE.DRL, svg FILE.svg, png
// FILE.png. With -o OUT: gerber OUT.GTL and OUT.GTO, or, when OUT ends in
// ".GTL" (any case), OUT and OUT with ".GTO"; the other formats OUT itself.

#include <string>
#include <vector>

#include "export/board_geometry.h"
#include "export/export_options.h"
#include "files/file_outcome.h"
#include "model/records.h"

std::vector<std::string> ExportOutputPaths(ExportFormat format, const std::string& boardFile,
                                           const std::string& output);

// The board in the made board's terms; a failure names the board file.
FileOutcome PrepareExport(const Board* board, const Group* highlighted,
                          const ExportOptions& options, const std::string& boardFile,
                          ExportBoard& prepared);

// Writes the format's files (paths as ExportOutputPaths gives them); a
// failure names the file. Files written before a failure stay.
FileOutcome WriteExportFiles(const ExportBoard& board, const ExportOptions& options,
                             ExportFormat format, const std::vector<std::string>& paths);

// The menu's export: all four formats with the default sizes beside the
// board's file. On success the message says what was written; a board that
// was loaded only in part is refused, as its plain save is.
FileOutcome ExportBesideBoardFile(const Board* board, const Group* highlighted);
