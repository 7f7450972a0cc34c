/*
 * Settles on an automatic scale first, then lets a forced one replace it only if it parses and,
 * where the desktop's size is known, fits. A refused value leaves the automatic scale in place and
 * adds a warning that names it.
 */
#include "platform/window_scale.h"

#include <string_view>

#include "platform/graphics.h"
#include "platform/translation.h"

namespace {

bool Fits(int scale, int usableWidth, int usableHeight) {
  return kScreenWidth * scale <= usableWidth && kScreenHeight * scale <= usableHeight;
}

// Scale 1 is returned without being tested, so a desktop smaller than the unscaled screen still
// gets a usable number.
int LargestFitting(int usableWidth, int usableHeight) {
  for (int scale = kMaxWindowScale; scale > 1; --scale) {
    if (Fits(scale, usableWidth, usableHeight)) return scale;
  }
  return 1;
}

// 1..8 written as one digit; 0 for anything else.
int ParseScale(std::string_view text) {
  // The length is tested first, so text[0] is never taken from an empty view; "08" and "2x" both
  // give 0.
  if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kMaxWindowScale) return 0;
  return text[0] - '0';
}

}  // namespace

WindowScale ChooseWindowScale(const char* forced, int usableWidth, int usableHeight) {
  const bool known = usableWidth > 0 && usableHeight > 0;
  WindowScale result;
  result.scale = known ? LargestFitting(usableWidth, usableHeight) : 1;
  if (forced == nullptr) return result;
  const int scale = ParseScale(forced);
  if (scale == 0) {
    result.warning = TrFill(
        "cuprex: CUPREX_SCALE=%s neplatne, povolene hodnoty jsou 1 az 8; okno ma automaticke "
        "meritko %s",
        {forced, std::to_string(result.scale)});
    return result;
  }
  if (known && !Fits(scale, usableWidth, usableHeight)) {
    result.warning =
        TrFill("cuprex: CUPREX_SCALE=%s (%sx%s) se nevejde na plochu %sx%s; okno ma meritko %s",
               {std::to_string(scale), std::to_string(kScreenWidth * scale),
                std::to_string(kScreenHeight * scale), std::to_string(usableWidth),
                std::to_string(usableHeight), std::to_string(result.scale)});
    return result;
  }
  result.scale = scale;
  return result;
}
