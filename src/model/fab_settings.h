#pragma once
// How a board is made: the lengths of its copper, holes and edge, which of
// its points are pads, its copper side and whether its holes are plated. A
// board keeps them (Board::fab); the file carries them in its VYROBA element
// only when one differs from its default or a pad is marked, so a board
// that uses none of it is written as ever.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/types.h"

// Which points are pads (and get a hole).
enum class PadRule : std::uint8_t {
  Ends,    // KONCE: points where other than two connection ends meet
  All,     // VSECHNY
  None,    // ZADNE
  Marked,  // OZNACENE: the points marked with V
};

enum class CopperSide : std::uint8_t { Top, Bottom };

// Lengths in picometres: a millimetre with the nine decimals a file gives.
struct FabSettings {
  std::int64_t unitPm = 25'400'000;            // JEDNOTKA: one world unit (a mil)
  std::int64_t trackPm = 250'000'000;          // SPOJ: track width
  std::int64_t padPm = 1'600'000'000;          // PLOSKA: pad diameter
  std::int64_t drillPm = 800'000'000;          // VRTANI: hole diameter, less than the pad
  std::int64_t clearancePm = 200'000'000;      // IZOLACE: least copper distance of two nets
  std::int64_t edgeClearancePm = 300'000'000;  // OKRAJODSTUP: least copper-to-edge distance
  NameStr edgeGroup;                           // OKRAJ: whose outlines are the edge; empty: none
  std::int64_t edgeMarginPm = 2'000'000'000;   // OKRAJNAVIC: the edge around the copper
  std::int64_t maskPm = 50'000'000;            // MASKA: mask opening beyond each pad
  PadRule pads = PadRule::Ends;                // PLOSKY
  CopperSide side = CopperSide::Top;           // STRANA
  bool plated = false;                         // PROKOVENI

  bool operator==(const FabSettings& other) const;
};

// The settings, one each, in the order the file and the dialog give them.
enum class FabSetting : std::uint8_t {
  Unit,
  Track,
  Pad,
  Drill,
  Clearance,
  EdgeClearance,
  EdgeGroup,
  EdgeMargin,
  Mask,
  Pads,
  Side,
  Plated,
};
inline constexpr std::size_t kFabSettingCount = 12;

// The name of the setting's element in the file ("JEDNOTKA").
std::string_view FabSettingElement(FabSetting setting);
// Whether the setting is a length in millimetres.
bool FabSettingIsLength(FabSetting setting);
// The setting's value as the file writes it: millimetres with the decimals
// they need ("0.0254", "2"), the group's name, or the choice's word
// ("KONCE", "HORNI", "ANO").
std::string FabSettingText(const FabSettings& settings, FabSetting setting);
// Sets the setting from such a text; false, with the settings unchanged and
// `why` saying what is wrong (Czech), for a text that is no such value or a
// value out of its sensible range.
bool SetFabSettingFromText(FabSettings& settings, FabSetting setting, std::string_view text,
                           std::string& why);
// Whether the settings fit together: a hole smaller than its pad.
bool FabSettingsConsistent(const FabSettings& settings, std::string& why);

// Whether every setting has its default value.
bool FabSettingsAreDefault(const FabSettings& settings);

// Millimetres as a whole number of picometres: digits with at most one
// point and at most nine decimals, no sign, no exponent; false for anything
// else or for more than a kilometre.
bool ParseMillimetres(std::string_view text, std::int64_t& picometres);
// Picometres as millimetres with the decimals they need.
std::string MillimetreText(std::int64_t picometres);
