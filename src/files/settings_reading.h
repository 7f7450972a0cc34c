#pragma once
// The reader's part for a board's VYROBA element: its settings and the
// places of its marked pads. Values out of their range are ignored (the
// defaults stay) and said once, when the load ends.

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/records.h"

struct SettingsReading {
  Board* board = nullptr;   // whose VYROBA is open; null when none is
  std::uint64_t depth = 0;  // the open VYROBA's depth among the open elements
  FabSettings settings;     // as read so far
  bool refused = false;     // a value of this load was out of range
  struct Place {
    Board* board;
    Float48 x;
    Float48 y;
  };
  std::vector<Place> marked;  // of every board of the load
};

// A VYROBA start tag directly inside the board's CUPREX, opening at `depth`.
void BeginSettings(SettingsReading& reading, Board* board, std::uint64_t depth);
// Whether a value inside an element of this name, standing directly in the
// open VYROBA, is a setting's.
bool IsSettingElement(std::string_view element);
// A value of the setting element `element`.
void ReadSettingValue(SettingsReading& reading, std::string_view element, std::string_view text);
// A place of OZNACENE.
void ReadMarkedPlace(SettingsReading& reading, Float48 x, Float48 y);
// The VYROBA ends (its end tag, or the end of the file): the board takes the
// settings, those that do not fit together going back to their defaults.
void EndSettings(SettingsReading& reading);
// Once every board of the load is read: each point at a marked place becomes
// a marked pad.
void MarkReadPads(SettingsReading& reading);
