#pragma once
// The fab order: one zip that a fab house takes, each member named STEM.ext
// (STEM: the board file's name without its extension): the copper on the
// board's side (.gtl or .gbl) with its solder mask (.gts or .gbs), the
// silkscreen (.gto, only when outlines other than the edge's exist), the
// board's edge (.gm1), the drill file (.drl) and the Gerber job file
// (.gbrjob) that lists all the others; nothing else.

#include <string>
#include <vector>

#include "export/board_geometry.h"
#include "export/export_progress.h"
#include "export/export_settings.h"

// The members' names, in the zip's order.
std::vector<std::string> FabOrderMembers(const ExportBoard& board, const ExportOptions& options);

// Writes the zip atomically (or in place: BeginOutputWrite); false with the
// reason.
bool WriteFabOrder(const ExportBoard& board, const ExportOptions& options, const std::string& path,
                   ExportProgress& progress, std::string& reason);
