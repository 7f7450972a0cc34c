#include "model/setting_options.h"

#include "platform/translation.h"

namespace {

constexpr SettingOption kOptions[] = {
    {"--unit-mm", true},    {"--track-mm", true},       {"--pad-mm", true},
    {"--drill-mm", true},   {"--clearance-mm", true},   {"--edge-clearance-mm", true},
    {"--edge-group", true}, {"--edge-margin-mm", true}, {"--mask-mm", true},
    {"--pads", true},       {"--side", true},           {"--plated", false},
};

// The setting of each option, in the table's order.
constexpr FabSetting kSettings[] = {
    FabSetting::Unit,      FabSetting::Track,         FabSetting::Pad,       FabSetting::Drill,
    FabSetting::Clearance, FabSetting::EdgeClearance, FabSetting::EdgeGroup, FabSetting::EdgeMargin,
    FabSetting::Mask,      FabSetting::Pads,          FabSetting::Side,      FabSetting::Plated,
};
static_assert(std::size(kOptions) == std::size(kSettings));

struct Word {
  std::string_view option;   // as the command line writes it
  std::string_view setting;  // as the file writes it
};

constexpr Word kWords[] = {
    {"ends", "KONCE"},      {"all", "VSECHNY"}, {"none", "ZADNE"},
    {"marked", "OZNACENE"}, {"top", "HORNI"},   {"bottom", "DOLNI"},
};

// The file's word for a choice given as the command line writes it.
std::string_view SettingWord(FabSetting setting, std::string_view value) {
  const std::size_t first = setting == FabSetting::Pads ? 0 : 4;
  const std::size_t end = setting == FabSetting::Pads ? 4 : 6;
  for (std::size_t i = first; i < end; ++i) {
    if (kWords[i].option == value) return kWords[i].setting;
  }
  return {};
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
  const FabSetting setting = kSettings[&option - kOptions];
  if (setting == FabSetting::Plated) {
    settings.plated = true;
    return true;
  }
  std::string_view text = value;
  if (setting == FabSetting::Pads || setting == FabSetting::Side) {
    text = SettingWord(setting, value);
    if (text.empty()) {
      problem = TrFill("chybna hodnota %s %s: %s",
                       {option.name, value,
                        setting == FabSetting::Pads ? Tr("ends, all, none nebo marked")
                                                    : Tr("top nebo bottom")});
      return false;
    }
  }
  std::string why;
  if (SetFabSettingFromText(settings, setting, text, why)) return true;
  problem = TrFill("chybna hodnota %s %s: %s", {option.name, value, Tr(why)});
  return false;
}

std::string SettingOptionsUsage() {
  return std::string(
      Tr("  --unit-mm X        delka jedne jednotky souradnic v mm (0.0254, jeden mil)\n"
         "  --track-mm X       sirka spoje v mm (0.25)\n"
         "  --pad-mm X         prumer plosky v mm (1.6)\n"
         "  --drill-mm X       prumer otvoru v mm (0.8), mensi nez ploska\n"
         "  --clearance-mm X   nejmensi mezera medi dvou siti v mm (0.2)\n"
         "  --edge-clearance-mm X\n"
         "                     nejmensi vzdalenost medi od okraje v mm (0.3)\n"
         "  --edge-group NAZEV skupina, jejiz obrysy jsou okraj desky (zadna: obdelnik\n"
         "                     kolem medi zvetseny o --edge-margin-mm)\n"
         "  --edge-margin-mm X o kolik je okraj bez skupiny dal nez med, v mm (2)\n"
         "  --mask-mm X        o kolik je otvor v masce vetsi nez ploska, v mm (0.05)\n"
         "  --pads ends|all|none|marked\n"
         "                     ktere body jsou plosky: ends ty, kde se nesetkavaji prave\n"
         "                     dva spoje; all vsechny; none zadne; marked oznacene (V)\n"
         "  --side top|bottom  strana medi (top)\n"
         "  --plated           prokovene otvory\n"
         "Vychozi hodnoty jsou nastaveni desky (nabidka V); uvedene plati jen pro tento beh.\n"));
}
