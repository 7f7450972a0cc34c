#pragma once
// Gerber RS-274X files of the made board: the copper (tracks drawn, pads
// flashed) and the silkscreen (the outlines, closed).

#include <string>

#include "export/board_geometry.h"
#include "export/export_settings.h"

// Each writes its file atomically; false with the reason (the target is
// left as it was).
bool WriteGerberCopper(const ExportBoard& board, const ExportOptions& options,
                       const std::string& path, std::string& reason);
bool WriteGerberSilkscreen(const ExportBoard& board, const ExportOptions& options,
                           const std::string& path, std::string& reason);
