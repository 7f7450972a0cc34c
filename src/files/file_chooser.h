#pragma once
// The file chooser of the menu's load entry.

#include <cstdint>
#include <string_view>

#include "files/file_outcome.h"

// Lists the CUP files of the current directory; Enter loads the highlighted
// one, Esc loads nothing.
FileOutcome ChooseBoardFile();
// One text row of a list in the drawing area: x 20, y 10 * row + 12.
void DrawListLine(int row, std::uint8_t colour, std::string_view text);
