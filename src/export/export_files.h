#pragma once
// Which files an export writes, the checks before it writes any, and the
// writing of them.
//
// Beside the board FILE (its last extension replaced by each of the
// format's, as export_formats.cpp lists them): gerber FILE.gtl (copper;
// FILE.gbl on the bottom side), FILE.gts (its solder mask; .gbs), FILE.gto
// (silkscreen) and FILE.gm1 (the edge), drill FILE.drl, svg FILE.svg, png
// FILE.png, fab FILE.zip. With -o OUT: a format of one file writes OUT
// itself; one of several writes OUT with each extension, or, when OUT ends
// in the first (any case), OUT and OUT with that extension replaced (in
// OUT's case: x.GTL and x.GTS ...).

#include <string>
#include <vector>

#include "export/board_geometry.h"
#include "export/export_progress.h"
#include "export/export_settings.h"
#include "files/file_outcome.h"
#include "model/records.h"

std::vector<std::string> ExportOutputPaths(ExportFormat format, const std::string& boardFile,
                                           const std::string& output,
                                           CopperSide side = CopperSide::Top);

// A file that an export reads or that the editor holds a board of, which no
// output may write over; `what` says so on the message ("je to soubor
// exportovane desky").
struct KeptFile {
  std::string path;
  std::string what;
};

// Before anything is written: the outputs against the kept files and
// against each other, by what they name (the same inode, or the same path
// once links are resolved), not by how they are spelled. A failure names
// the output and writes nothing.
FileOutcome CheckExportOutputs(const std::vector<std::string>& outputs,
                               const std::vector<KeptFile>& kept);

// The board in the made board's terms, with the files' origin where the
// options put it; a failure names the board file. A board whose file was cut
// short (cutShort) is refused; so is a board that the Gerber and drill
// files would place beyond what readers of 32-bit coordinates take
// (+-2147.483647 mm), and a fab order or --origin edge without an edge.
FileOutcome PrepareExport(const Board* board, const Group* highlighted,
                          const ExportOptions& options, const std::string& boardFile,
                          ExportBoard& prepared);

// Writes the format's files (paths as ExportOutputPaths gives them); a
// failure names the file. Files written before a failure stay; a stop
// through the progress (Esc) says the export was cancelled.
FileOutcome WriteExportFiles(const ExportBoard& board, const ExportOptions& options,
                             ExportFormat format, const std::vector<std::string>& paths,
                             ExportProgress* progress = nullptr);

// The menu's export: every format with the board's settings beside its
// file, with the long-load bar and Esc while a picture is drawn. On success
// `notice` (platform/state.h) says what was written, for the message line. A board loaded only in
// part, or from a file cut short, is refused; so is an export whose files would write over the file
// of any board the editor holds.
FileOutcome ExportBesideBoardFile(const Board* board, const Group* highlighted);
