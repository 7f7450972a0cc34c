#include "export/export_settings.h"

#include <algorithm>

namespace {

constexpr std::int64_t kSilkscreenNm = 150'000;

}  // namespace

std::int64_t SilkscreenWidthNm(const ExportOptions& options) {
  return std::min(kSilkscreenNm, options.trackNm);
}
