/*
 * Works out the values that one run of an export uses: the board's settings, with those given on
 * the command line laid over them, and the nanometre lengths rounded from their picometres.
 * TakeBoardSettings has to run before the derived lengths are read, as SilkscreenWidthNm does with
 * the track.
 */
#include "export/export_settings.h"

#include <algorithm>

namespace {

constexpr std::int64_t kSilkscreenNm = 150'000;
constexpr std::int64_t kPmPerNm = 1'000;

// Picometres to the nearest nanometre, halves up (the lengths are positive).
std::int64_t Nm(std::int64_t pm) { return (pm + kPmPerNm / 2) / kPmPerNm; }

}  // namespace

void TakeBoardSettings(ExportOptions& options, const FabSettings& board) {
  FabSettings run = board;
  const FabSettings& given = options.given;
  auto take = [&options](FabSetting setting) {
    // The bit's number is the setting's enum value, the same shift with which TakeOption sets it.
    return (options.givenMask & (1u << static_cast<unsigned>(setting))) != 0;
  };
  if (take(FabSetting::Unit)) run.unitPm = given.unitPm;
  if (take(FabSetting::Track)) run.trackPm = given.trackPm;
  if (take(FabSetting::Pad)) run.padPm = given.padPm;
  if (take(FabSetting::Drill)) run.drillPm = given.drillPm;
  if (take(FabSetting::Clearance)) run.clearancePm = given.clearancePm;
  if (take(FabSetting::EdgeClearance)) run.edgeClearancePm = given.edgeClearancePm;
  if (take(FabSetting::EdgeGroup)) run.edgeGroup = given.edgeGroup;
  if (take(FabSetting::EdgeMargin)) run.edgeMarginPm = given.edgeMarginPm;
  if (take(FabSetting::Mask)) run.maskPm = given.maskPm;
  if (take(FabSetting::Pads)) run.pads = given.pads;
  if (take(FabSetting::Side)) run.side = given.side;
  if (take(FabSetting::Plated)) run.plated = given.plated;
  options.fab = run;
  options.unitPm = run.unitPm;
  // Rounded after the merge, so that given and board values are treated alike: 1499 pm becomes 1
  // nm, 1500 pm becomes 2 nm. The exact picometres stay in options.fab.
  options.trackNm = Nm(run.trackPm);
  options.padNm = Nm(run.padPm);
  options.drillNm = Nm(run.drillPm);
  options.maskNm = Nm(run.maskPm);
  options.pads = run.pads;
}

bool OriginAtEdge(const ExportOptions& options) {
  // An explicit --origin wins for any format, so fab with "world" does not start at the edge.
  if (options.origin == ExportOrigin::Default) return options.format == ExportFormat::Fab;
  return options.origin == ExportOrigin::Edge;
}

std::int64_t SilkscreenWidthNm(const ExportOptions& options) {
  // Never wider than the track: a track of 0.1 mm gives 100000 nm, one of 0.25 mm gives 150000.
  return std::min(kSilkscreenNm, options.trackNm);
}
