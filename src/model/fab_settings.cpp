/*
 * Converts fabrication settings between their stored form and the text the file uses. One table
 * gives each setting its element name and, for a length, the FabSettings member and range that go
 * with it, so all lengths share one path in both directions. The group name and the worded choices
 * are handled apart. Setting a value checks that value alone; whether hole and pad fit together is
 * a separate question, to be asked once both are set.
 */
#include "model/fab_settings.h"

#include "model/decimal_text.h"
#include "platform/translation.h"

namespace {

constexpr std::int64_t kPmPerMm = 1'000'000'000;
// Also the bound that keeps ParseMillimetres from overflowing: a value no greater than this can
// take one more digit and still fit easily in 64 bits.
constexpr std::int64_t kMostPm = 1'000'000 * kPmPerMm;  // a kilometre
constexpr std::int64_t kNm = 1'000;                     // in picometres

// What a length may be: tracks, pads and holes have a width of at least a
// nanometre (the Gerber files' resolution); the distances may be zero.
struct LengthRange {
  std::int64_t least;
  std::int64_t most;
};

struct SettingInfo {
  FabSetting setting;
  std::string_view element;
  // When this is null, the range is not consulted.
  std::int64_t FabSettings::*length;  // null: not a length
  LengthRange range;
};

constexpr LengthRange kWidth = {kNm, 100 * kPmPerMm};
constexpr LengthRange kDistance = {0, 100 * kPmPerMm};

// The rows stand in the order of the FabSetting enumerators, because InfoOf uses the enumerator's
// value as the index. A new setting needs its row at the same position.
constexpr SettingInfo kSettings[kFabSettingCount] = {
    {FabSetting::Unit, "JEDNOTKA", &FabSettings::unitPm, kWidth},
    {FabSetting::Track, "SPOJ", &FabSettings::trackPm, kWidth},
    {FabSetting::Pad, "PLOSKA", &FabSettings::padPm, kWidth},
    {FabSetting::Drill, "VRTANI", &FabSettings::drillPm, kWidth},
    {FabSetting::Clearance, "IZOLACE", &FabSettings::clearancePm, kDistance},
    {FabSetting::EdgeClearance, "OKRAJODSTUP", &FabSettings::edgeClearancePm, kDistance},
    {FabSetting::EdgeGroup, "OKRAJ", nullptr, {}},
    {FabSetting::EdgeMargin, "OKRAJNAVIC", &FabSettings::edgeMarginPm, kDistance},
    {FabSetting::Mask, "MASKA", &FabSettings::maskPm, kDistance},
    {FabSetting::Pads, "PLOSKY", nullptr, {}},
    {FabSetting::Side, "STRANA", nullptr, {}},
    {FabSetting::Plated, "PROKOVENI", nullptr, {}},
};

const SettingInfo& InfoOf(FabSetting setting) {
  return kSettings[static_cast<std::size_t>(setting)];
}

// In these three lists a word's position is its stored value: SetChoice casts the index to the
// enum and FabSettingText casts it back. Reordering words or enumerators alone would change what
// existing files mean.
constexpr std::string_view kPadWords[] = {"KONCE", "VSECHNY", "ZADNE", "OZNACENE"};
constexpr std::string_view kSideWords[] = {"HORNI", "DOLNI"};
constexpr std::string_view kPlatedWords[] = {"NE", "ANO"};

template <std::size_t N>
bool FindWord(const std::string_view (&words)[N], std::string_view text, std::size_t& index) {
  for (std::size_t i = 0; i < N; ++i) {
    if (words[i] == text) {
      index = i;
      return true;
    }
  }
  return false;
}

bool SetLength(FabSettings& settings, const SettingInfo& info, std::string_view text,
               std::string& why) {
  std::int64_t pm = 0;
  if (!ParseMillimetres(text, pm)) {
    why = N_("neni to delka v mm");
    return false;
  }
  if (pm < info.range.least || pm > info.range.most) {
    // The lower bound tells the two ranges apart: 0 for distances, 1000 pm, which is 0.000001 mm,
    // for widths.
    why = info.range.least == 0 ? N_("delka je mimo rozsah 0 az 100 mm")
                                : N_("delka je mimo rozsah 0.000001 az 100 mm");
    return false;
  }
  settings.*info.length = pm;
  return true;
}

bool SetChoice(FabSettings& settings, FabSetting setting, std::string_view text, std::string& why) {
  std::size_t index = 0;
  // Stays false both for an unknown word and for a setting that has no word list, so either ends
  // in the same refusal.
  bool known = false;
  if (setting == FabSetting::Pads && (known = FindWord(kPadWords, text, index))) {
    settings.pads = static_cast<PadRule>(index);
  } else if (setting == FabSetting::Side && (known = FindWord(kSideWords, text, index))) {
    settings.side = static_cast<CopperSide>(index);
  } else if (setting == FabSetting::Plated && (known = FindWord(kPlatedWords, text, index))) {
    settings.plated = index == 1;
  }
  if (!known) why = N_("neznama volba");
  return known;
}

}  // namespace

// A new field must be compared here too, or FabSettingsAreDefault would call a board default
// although that field differs.
bool FabSettings::operator==(const FabSettings& other) const {
  return unitPm == other.unitPm && trackPm == other.trackPm && padPm == other.padPm &&
         drillPm == other.drillPm && clearancePm == other.clearancePm &&
         edgeClearancePm == other.edgeClearancePm && edgeGroup.View() == other.edgeGroup.View() &&
         edgeMarginPm == other.edgeMarginPm && maskPm == other.maskPm && pads == other.pads &&
         side == other.side && plated == other.plated;
}

std::string_view FabSettingElement(FabSetting setting) { return InfoOf(setting).element; }

bool FabSettingIsLength(FabSetting setting) { return InfoOf(setting).length != nullptr; }

std::string FabSettingText(const FabSettings& settings, FabSetting setting) {
  const SettingInfo& info = InfoOf(setting);
  if (info.length != nullptr) return MillimetreText(settings.*info.length);
  switch (setting) {
    case FabSetting::EdgeGroup:
      return settings.edgeGroup.Str();
    case FabSetting::Pads:
      return std::string(kPadWords[static_cast<std::size_t>(settings.pads)]);
    case FabSetting::Side:
      return std::string(kSideWords[static_cast<std::size_t>(settings.side)]);
    // Only Plated is left here, as lengths have already returned above.
    default:
      return std::string(kPlatedWords[settings.plated ? 1 : 0]);
  }
}

bool SetFabSettingFromText(FabSettings& settings, FabSetting setting, std::string_view text,
                           std::string& why) {
  const SettingInfo& info = InfoOf(setting);
  if (info.length != nullptr) return SetLength(settings, info, text, why);
  if (setting != FabSetting::EdgeGroup) return SetChoice(settings, setting, text, why);
  // A name that exactly fills the array is accepted, and so is an empty one.
  if (text.size() > sizeof(NameStr::text)) {
    why = N_("jmeno skupiny je delsi nez 64 znaku");
    return false;
  }
  settings.edgeGroup.Set(text);
  return true;
}

bool FabSettingsConsistent(const FabSettings& settings, std::string& why) {
  // Equal diameters are refused as well, since they would leave no copper around the hole.
  if (settings.drillPm < settings.padPm) return true;
  why = N_("vrtani musi byt mensi nez ploska");
  return false;
}

bool FabSettingsAreDefault(const FabSettings& settings) { return settings == FabSettings{}; }

// Gathers the digits as one whole number, then scales it to nine decimals. "0.0254" gives 254 with
// 4 places, and five more tens make 25,400,000. "2." and ".5" are accepted, "." and empty text are
// not. The output is written only on success.
bool ParseMillimetres(std::string_view text, std::int64_t& picometres) {
  std::int64_t value = 0;
  int places = -1;  // -1 until the point
  int digits = 0;
  for (const char c : text) {
    if (c == '.' && places < 0) {
      places = 0;
      continue;
    }
    // A second point is refused here as a non-digit, and a tenth decimal by the count of places.
    // The size is tested before the multiplication, so long input cannot overflow.
    if (c < '0' || c > '9' || places == 9 || value > kMostPm) return false;
    value = value * 10 + (c - '0');
    ++digits;
    if (places >= 0) ++places;
  }
  // Without a point, all nine tens are applied. Stopping early leaves a value above the limit,
  // which the next check refuses.
  for (int i = places < 0 ? 0 : places; i < 9 && value <= kMostPm; ++i) value *= 10;
  if (digits == 0 || value > kMostPm) return false;
  picometres = value;
  return true;
}

std::string MillimetreText(std::int64_t picometres) {
  std::string text;
  // Nine places match the picometre scale, so 25,400,000 becomes "0.0254", which ParseMillimetres
  // reads back to the same number.
  AppendScaled(text, picometres, 9);
  return text;
}
