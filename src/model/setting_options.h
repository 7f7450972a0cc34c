#pragma once
// The command line's options for the fabrication settings, one a setting
// (--unit-mm ... --plated), shared by every command that reads a board (the
// export, the design check): each sets one setting of the board for that
// run only.

#include <span>
#include <string>
#include <string_view>

#include "model/fab_settings.h"

struct SettingOption {
  std::string_view name;  // "--track-mm"
  bool takesValue;        // false: a switch (--plated)
  FabSetting setting;     // what it sets
};

// Every such option, in the settings' order, for a parser's table.
std::span<const SettingOption> SettingOptions();
// The option of that name ("--track-mm"), or null.
const SettingOption* FindSettingOption(std::string_view name);
// Sets the option's setting from its value (a switch takes none): a length
// in mm as the settings dialog takes it (a unit from 0.000000001 to 1000 mm,
// as the export has always taken it), a group's name, ends|all|none|marked,
// top|bottom. False with the problem in one line for a value that is no such
// setting. Whether the settings fit together (a hole smaller than its pad) is
// for the caller to ask once all are set (FabSettingsConsistent).
bool ApplySettingOption(const SettingOption& option, std::string_view value, FabSettings& settings,
                        std::string& problem);
// Their lines of a usage text, "  --unit-mm X ..." each.
std::string SettingOptionsUsage();
