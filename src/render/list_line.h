#pragma once
// One text row of a list drawn in the drawing area (the file chooser's, the
// group manager's).

#include <cstdint>
#include <string_view>

// Sets the colour and draws the text at x 20, y 10 * row + 12.
void DrawListLine(int row, std::uint8_t colour, std::string_view text);
