#pragma once
// The board as an SVG drawing (see picture.h for what it shows), in
// millimetres to the micrometre.

#include <string>

#include "export/board_geometry.h"
#include "export/export_settings.h"

// Writes the file atomically; false with the reason.
bool WriteSvg(const ExportBoard& board, const ExportOptions& options, const std::string& path,
              std::string& reason);
