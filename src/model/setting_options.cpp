/*
 * Maps command line options to fabrication settings and applies their values. A caller finds an
 * option by name with FindSettingOption and hands it with its value to ApplySettingOption, which
 * deals with the switch, the unit and the word choices itself and leaves the rest to
 * SetFabSettingFromText. Word choices go there too, but first kChoices turns the command line's
 * word into the file's.
 */
#include "model/setting_options.h"

#include "platform/translation.h"

namespace {

// The table lives for the whole run, so the span and the pointers handed out below stay valid.
constexpr SettingOption kOptions[] = {
    {"--unit-mm", true, FabSetting::Unit},
    {"--track-mm", true, FabSetting::Track},
    {"--pad-mm", true, FabSetting::Pad},
    {"--drill-mm", true, FabSetting::Drill},
    {"--clearance-mm", true, FabSetting::Clearance},
    {"--edge-clearance-mm", true, FabSetting::EdgeClearance},
    {"--edge-group", true, FabSetting::EdgeGroup},
    {"--edge-margin-mm", true, FabSetting::EdgeMargin},
    {"--mask-mm", true, FabSetting::Mask},
    {"--pads", true, FabSetting::Pads},
    {"--side", true, FabSetting::Side},
    {"--plated", false, FabSetting::Plated},
};

// A choice as the command line spells it and as the file does.
struct Choice {
  // Part of the match along with the word, so "--side all" is refused even though Pads has an
  // "all".
  FabSetting setting;
  std::string_view option;
  std::string_view file;
};

constexpr Choice kChoices[] = {
    {FabSetting::Pads, "ends", "KONCE"}, {FabSetting::Pads, "all", "VSECHNY"},
    {FabSetting::Pads, "none", "ZADNE"}, {FabSetting::Pads, "marked", "OZNACENE"},
    {FabSetting::Side, "top", "HORNI"},  {FabSetting::Side, "bottom", "DOLNI"},
};

// In picometres: one millimetre is 1,000,000,000 of them, so the limit needs 64 bits.
constexpr std::int64_t kMostUnitPm = 1'000'000'000'000;  // 1000 mm

// `why` is Czech as the settings give it; the problem is in the language asked for.
std::string Problem(const SettingOption& option, std::string_view value, std::string_view why) {
  // The reason is translated here, so callers pass it on in Czech; the option's name and the value
  // go in as they are.
  return TrFill("chybna hodnota %s %s: %s", {option.name, value, Tr(why)});
}

// The unit keeps the export's range: a picometre to a metre.
bool SetUnit(std::string_view value, FabSettings& settings) {
  std::int64_t pm = 0;
  // Zero and negative lengths are refused along with those over the limit. 0.0254 passes as
  // 25,400,000 pm. The settings are written only after this test, so a refused value leaves the
  // unit as it was.
  if (!ParseMillimetres(value, pm) || pm <= 0 || pm > kMostUnitPm) return false;
  settings.unitPm = pm;
  return true;
}

}  // namespace

std::span<const SettingOption> SettingOptions() { return kOptions; }

const SettingOption* FindSettingOption(std::string_view name) {
  for (const SettingOption& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

bool ApplySettingOption(const SettingOption& option, std::string_view value, FabSettings& settings,
                        std::string& problem) {
  switch (option.setting) {
    case FabSetting::Plated:
      // The value is ignored for the switch, which can only turn plating on.
      settings.plated = true;
      return true;
    case FabSetting::Unit:
      if (SetUnit(value, settings)) return true;
      problem = Problem(option, value,
                        N_("ocekava se kladne cislo nejvys 1000 s nejvys 9 desetinnymi misty"));
      return false;
    case FabSetting::Pads:
    case FabSetting::Side:
      for (const Choice& choice : kChoices) {
        if (choice.setting != option.setting || choice.option != value) continue;
        std::string why;
        // For "--pads ends" the settings are given KONCE.
        return SetFabSettingFromText(settings, option.setting, choice.file, why);
      }
      // Reached when no choice of this setting has that word; the settings are still untouched.
      problem =
          Problem(option, value,
                  option.setting == FabSetting::Pads ? N_("ocekava se ends, all, none nebo marked")
                                                     : N_("ocekava se top nebo bottom"));
      return false;
    default:
      break;
  }
  // The remaining lengths and the edge group's name are judged by the settings' own parser, whose
  // reason is wrapped with the option and value.
  std::string why;
  if (SetFabSettingFromText(settings, option.setting, value, why)) return true;
  problem = Problem(option, value, why);
  return false;
}

std::string SettingOptionsUsage() {
  // The literals join into one string that is translated as a whole, so changing any line changes
  // the text Tr is asked for. The default values in it are written by hand, not read from
  // FabSettings, and must be kept in step with them.
  return std::string(
      Tr("  --unit-mm X        delka jedne jednotky souradnic v mm (0.0254, jeden mil)\n"
         "  --track-mm X       sirka spoje v mm (0.25); potisk 0.15, nebo sirka spoje,\n"
         "                     je-li mensi\n"
         "  --pad-mm X         prumer pajeciho bodu v mm (1.6)\n"
         "  --drill-mm X       prumer otvoru v mm (0.8), mensi nez pajeci bod\n"
         "  --clearance-mm X   nejmensi mezera medi dvou siti v mm (0.2)\n"
         "  --edge-clearance-mm X\n"
         "                     nejmensi vzdalenost medi od okraje v mm (0.3)\n"
         "  --edge-group NAZEV skupina, jejiz obrysy jsou okraj desky (zadna: obdelnik\n"
         "                     kolem medi zvetseny o --edge-margin-mm)\n"
         "  --edge-margin-mm X o kolik je okraj bez skupiny dal nez med, v mm (2)\n"
         "  --mask-mm X        o kolik je otvor v masce vetsi nez pajeci bod, v mm (0.05)\n"
         "  --pads ends|all|none|marked\n"
         "                     ktere body dostanou pajeci bod a otvor: ends kazdy bod,\n"
         "                     na nemz nekonci prave dva spoje; all vsechny; none zadny;\n"
         "                     marked oznacene (V)\n"
         "  --side top|bottom  strana medi (top)\n"
         "  --plated           prokovene otvory\n"));
}
