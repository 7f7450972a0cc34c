#pragma once
// The Excellon drill file: metric, one tool of the drill size, one hit per
// padded place; plated or not as the board's settings say (PROKOVENI).

#include <string>

#include "export/board_geometry.h"
#include "export/export_settings.h"
#include "export/text_output.h"

// Writes the file into the output, flushing it as it grows.
void WriteExcellon(const ExportBoard& board, const ExportOptions& options, TextOutput& output);

// Its function as .FileFunction and the job file give it: "Plated,1,1,PTH"
// or "NonPlated,1,1,NPTH".
std::string DrillFunction(const ExportOptions& options);
