/*
 * Draws one list row; row 3 lands at y 42.
 */
#include "render/list_line.h"

#include "platform/graphics.h"

void DrawListLine(int row, std::uint8_t colour, std::string_view text) {
  SetColor(colour);
  OutTextXY(20, 10 * row + 12, text);
}
