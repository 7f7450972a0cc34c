/*
 * Shows how far long work has got as a text and a bar, using the caller's ProgressShown to skip
 * calls that would change neither.
 */
#include "render/progress_bar.h"

#include <string>

#include "platform/graphics.h"
#include "platform/translation.h"
#include "render/status_bar.h"

namespace {

// The bar on the message line, right of the text: a black trough filled in
// yellow.
constexpr int kBarLeft = 400;
constexpr int kBarRight = 620;
constexpr int kBarTop = 359;
constexpr int kBarBottom = 366;
constexpr int kBarInside = kBarRight - kBarLeft - 1;
constexpr int kTroughColour = 0;
constexpr int kFillColour = 14;
constexpr int kBandColour = 6;  // the message line's background

}  // namespace

void ShowProgressBar(std::string_view what, double done, ProgressShown& shown) {
  const int percent = static_cast<int>(done * 100);
  // Expects done from 0 to 1, as nothing clamps it: 0.5 fills 109 of the 219 inner columns, 1
  // fills them all.
  const int fill = static_cast<int>(done * kBarInside);
  if (percent == shown.percent && fill == shown.fill) return;
  shown.percent = percent;
  shown.fill = fill;
  ShowMessage(TrFill("%s: %s %%  (Esc zrusi)", {what, std::to_string(percent)}));
  SetFillStyle(SolidFill, kTroughColour);
  Bar(kBarLeft, kBarTop, kBarRight, kBarBottom);
  SetFillStyle(SolidFill, kFillColour);
  // At fill 0 the right edge would lie left of the left one, so nothing is drawn.
  if (fill > 0) Bar(kBarLeft + 1, kBarTop + 1, kBarLeft + fill, kBarBottom - 1);
  SetFillStyle(SolidFill, kBandColour);
}
