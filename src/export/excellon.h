#pragma once
// The Excellon drill file: metric, one tool of the drill size, one hit per
// padded point.

#include <string>

#include "export/board_geometry.h"
#include "export/export_settings.h"

// Writes the file atomically; false with the reason.
bool WriteExcellon(const ExportBoard& board, const ExportOptions& options, const std::string& path,
                   std::string& reason);
