#pragma once
// The command line's options for the fabrication settings, shared by every
// command that reads a board (--check; --export): each sets one setting of
// the board for that run only, with the values the settings dialog takes.

#include <span>
#include <string>
#include <string_view>

#include "model/fab_settings.h"

struct SettingOption {
  std::string_view name;  // "--track-mm"
  bool takesValue;        // false: a switch (--plated)
};

// Every such option, for a parser's table (getopt_long's among them).
std::span<const SettingOption> SettingOptions();
// The option of that name ("--track-mm"), or null.
const SettingOption* FindSettingOption(std::string_view name);
// Sets the option's setting from its value (a switch takes none); false with
// the problem, in one line, for a value that is no such setting. Whether the
// settings fit together (a hole smaller than its pad) is for the caller to
// ask once all are set (FabSettingsConsistent).
bool ApplySettingOption(const SettingOption& option, std::string_view value, FabSettings& settings,
                        std::string& problem);
// Their lines of a usage text, "  --unit-mm X ..." each.
std::string SettingOptionsUsage();
