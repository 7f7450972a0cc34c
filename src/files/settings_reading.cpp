/*
 * Gathers a board's settings and marked places during a load and applies them in two stages.
 * Values go into a working copy between BeginSettings and EndSettings, which hands the copy to the
 * board. Places pile up across boards until MarkReadPads matches them against the points by exact
 * coordinates.
 */
#include "files/settings_reading.h"

#include <string>
#include <unordered_set>

namespace {

// A place as the bits of its coordinates: the file writes a marked pad's
// place as it writes the point's, so both read back to the same doubles.
struct PlaceKey {
  std::uint64_t x;
  std::uint64_t y;
  bool operator==(const PlaceKey&) const = default;
};

struct PlaceHash {
  std::size_t operator()(const PlaceKey& key) const {
    // Multiplying x first keeps places with equal coordinates apart; a plain x ^ y would be 0 for
    // all of them.
    return std::hash<std::uint64_t>()(key.x * 0x9E3779B97F4A7C15ull ^ key.y);
  }
};

PlaceKey KeyOf(Float48 x, Float48 y) {
  return {std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y)};
}

bool FindSetting(std::string_view element, FabSetting& setting) {
  for (std::size_t i = 0; i < kFabSettingCount; ++i) {
    if (FabSettingElement(static_cast<FabSetting>(i)) == element) {
      setting = static_cast<FabSetting>(i);
      return true;
    }
  }
  return false;
}

void MarkPlacesOf(Board* board, const std::unordered_set<PlaceKey, PlaceHash>& places) {
  for (Point* p = board->points; p != nullptr; p = p->next) {
    if (places.count(KeyOf(p->x, p->y)) != 0) p->markedPad = true;
  }
}

}  // namespace

void BeginSettings(SettingsReading& reading, Board* board, std::uint64_t depth) {
  reading.board = board;
  reading.depth = depth;
  // Starting from the board's present settings lets one without an element keep its value.
  reading.settings = board->fab;
}

bool IsSettingElement(std::string_view element) {
  FabSetting setting;
  return element == "OZNACENE" || FindSetting(element, setting);
}

void ReadSettingValue(SettingsReading& reading, std::string_view element, std::string_view text) {
  FabSetting setting;
  std::string why;
  if (!FindSetting(element, setting)) return;
  if (!SetFabSettingFromText(reading.settings, setting, text, why)) reading.refused = true;
}

void ReadMarkedPlace(SettingsReading& reading, Float48 x, Float48 y) {
  reading.marked.push_back({reading.board, x, y});
}

void EndSettings(SettingsReading& reading) {
  if (reading.board == nullptr) return;
  std::string why;
  if (!FabSettingsConsistent(reading.settings, why)) {
    // Only the pad and drill values go back; the other settings read stay.
    const FabSettings defaults;
    reading.settings.padPm = defaults.padPm;
    reading.settings.drillPm = defaults.drillPm;
    reading.refused = true;
  }
  reading.board->fab = reading.settings;
  // With no board open, a second call returns at once.
  reading.board = nullptr;
  reading.depth = 0;
}

void MarkReadPads(SettingsReading& reading) {
  std::unordered_set<PlaceKey, PlaceHash> places;
  Board* board = nullptr;
  for (const SettingsReading::Place& place : reading.marked) {
    // Places of one board stand together in a run, so a change of board marks the finished run's
    // points; the last run is marked after the loop.
    if (place.board != board) {
      if (board != nullptr) MarkPlacesOf(board, places);
      places.clear();
      board = place.board;
    }
    places.insert(KeyOf(place.x, place.y));
  }
  if (board != nullptr) MarkPlacesOf(board, places);
  reading.marked.clear();
}
