#include "render/status_bar.h"

#include <cstdio>
#include <string>

#include "model/decimal_text.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/state.h"
#include "platform/translation.h"
#include "view/state.h"
#include "view/transform.h"

const std::string_view kIdleMessage =
    N_(" cuprex - editor plosnych spoju, nabidku vyvolate klavesou Esc");

namespace {

constexpr int kTextColour = 7;
constexpr int kBandColour = 6;
constexpr std::size_t kLineCharacters = 77;  // a band's line, 10..630

// The file line, on as many rows as the whole name needs (a name of up to
// 58 characters fits one); returns the row after it.
int DrawFileLines(std::string_view file) {
  const std::string text = std::string(Tr(" Aktualni soubor: ")) + std::string(file);
  int y = 381;
  for (std::size_t at = 0; at < text.size(); at += kLineCharacters, y += 10) {
    const bool last = at + kLineCharacters >= text.size();
    OutTextXY(10, y, text.substr(at, kLineCharacters) + (last ? " " : ""));
  }
  return y;
}

// "x,y" with three decimals each, without allocating; out holds at least
// 2 * kFixedTextSize characters. Returns the length.
std::size_t MousePositionInto(char* out, double x, double y) {
  std::size_t length = FormatFixed(out, x, 3, Rounding::Exact);
  out[length++] = ',';
  return length + FormatFixed(out + length, y, 3, Rounding::Exact);
}

// Room for two coordinates of any magnitude and the label.
constexpr std::size_t kMouseTextSize = 2 * kFixedTextSize + 32;

}  // namespace

std::string FormatMousePosition(double x, double y) {
  char text[kMouseTextSize];
  return std::string(text, MousePositionInto(text, x, y));
}

void ShowMessage(std::string_view text) {
  SetColor(kTextColour);
  SetFillStyle(SolidFill, kBandColour);
  Bar(10, 356, 630, 369);
  OutTextXY(10, 360, text.substr(0, 255));
}

void ShowNotice() {
  if (notice.empty()) return;
  ShowMessage(notice);
  notice.clear();
}

void DrawBoardInfo() {
  SetColor(kTextColour);
  Bar(10, 371, 630, 447);
  const std::string file = currentBoard != nullptr ? currentBoard->fileName.Str() : "";
  const std::string board = currentBoard != nullptr ? currentBoard->name.Str() : "";
  const std::string group = currentGroup != nullptr ? currentGroup->name.Str() : "";
  const int y = DrawFileLines(file);
  OutTextXY(10, y, std::string(Tr(" Aktualni cuprex: ")) + board + " ");
  OutTextXY(10, y + 10, std::string(Tr(" Aktualni skupina: ")) + group + " ");
}

void DrawHeapInfo() {
  SetColor(kTextColour);
  const std::int32_t free = HeapFree();
  const std::int32_t used = heapAtStart - HeapFree();
  OutTextXY(10, 451, std::string(Tr(" V halde je obsazeno: ")) + std::to_string(used) + " B");
  OutTextXY(10, 461, std::string(Tr(" V halde je volnych: ")) + std::to_string(free) + " B");
}

void DrawZoomAndMouse() {
  // Runs whenever the mouse moved, so the texts are built without allocating.
  SetColor(kTextColour);
  // A translation keeps each label's length: the values stand where the
  // bars below clear them.
  char zoomText[32];
  const std::string_view zoomLabel = Tr(" Zvetseni: ");
  std::size_t zoomLength = zoomLabel.copy(zoomText, sizeof zoomText - 8);
  zoomLength += static_cast<std::size_t>(std::snprintf(
      zoomText + zoomLength, sizeof zoomText - zoomLength, "%u %%", static_cast<unsigned>(zoom)));
  char mouseText[kMouseTextSize];
  const std::string_view mouseLabel = Tr(" Souradnice mysi: ");
  std::size_t length = mouseLabel.copy(mouseText, 32);
  length += MousePositionInto(mouseText + length, MouseWorldX(), MouseWorldY());
  SetFillStyle(SolidFill, kBandColour);
  Bar(380, 451, 450, 458);
  Bar(440, 461, 620, 468);
  OutTextXY(300, 451, std::string_view(zoomText, zoomLength));
  OutTextXY(300, 461, std::string_view(mouseText, length));
}

void DrawStatusBar() {
  Rectangle(9, 355, 631, 470);
  Line(9, 370, 631, 370);
  Line(9, 448, 631, 448);
  SetFillStyle(SolidFill, kBandColour);
  Bar(10, 449, 630, 469);
  ShowMessage(Tr(kIdleMessage));
  DrawBoardInfo();
  DrawHeapInfo();
  DrawZoomAndMouse();
}
