#pragma once
// Gerber RS-274X files of the made board: the copper (tracks drawn, pads
// flashed), its solder mask (an opening at every pad), the silkscreen (the
// outlines, closed, but the edge's) and the board's edge (Profile).
//
// Each layer carries its function and polarity as X2 attributes; written for
// the fab order (ExportOptions::order) also .Part, .SameCoordinates and
// .CreationDate, and on the copper the net of every object (TO.N).

#include <string>

#include "export/board_geometry.h"
#include "export/export_settings.h"
#include "export/text_output.h"

// Each writes its layer into the output, flushing it as it grows.
void WriteGerberCopper(const ExportBoard& board, const ExportOptions& options, TextOutput& output);
void WriteGerberMask(const ExportBoard& board, const ExportOptions& options, TextOutput& output);
void WriteGerberSilkscreen(const ExportBoard& board, const ExportOptions& options,
                           TextOutput& output);
void WriteGerberEdge(const ExportBoard& board, const ExportOptions& options, TextOutput& output);

// The layers' functions as .FileFunction and the job file give them.
std::string CopperFunction(const ExportOptions& options);  // "Copper,L1,Top"
std::string MaskFunction(const ExportOptions& options);    // "Soldermask,Top"
inline constexpr const char* kSilkscreenFunction = "Legend,Top";
inline constexpr const char* kEdgeFunction = "Profile,NP";
