#pragma once
// What the design check keeps of one board: its copper, its nets and its
// findings. Plain memory outside the accounted heap.
//
// The copper is made of "things": a pad (a point that is a pad by the
// board's rule) and a track (every connection between the same two points,
// either way round, is one band of copper). Points are numbered by their
// slot in the board's spatial index, tracks by their own table.
//
// Nets are connected sets of points, joined by identity (as net marking
// joins them): every point carries the label of its net, and a label counts
// its points, so that a change of the connections relabels only the smaller
// side of a join or a split.

#include <cstdint>
#include <vector>

#include "check/edge.h"
#include "check/findings.h"
#include "check/geometry.h"
#include "model/records.h"

inline constexpr std::uint32_t kNil = 0xFFFFFFFFu;

// At most this many findings are kept: a board whose copper lies all on
// itself (drawn at a unit far too large) could give billions. Beyond it the
// check keeps the first it found and starts again from scratch after every
// change.
inline constexpr std::size_t kMostFindings = 100000;

struct CopperPoint {
  Point* point = nullptr;  // null while the slot is free
  NmXY at{0, 0};           // its place as the export has it
  bool inRange = false;    // the export can place it (else `at` is 0, 0)
  bool pad = false;        // a pad by the rule
  std::uint32_t net = kNil;
  std::uint32_t firstTrack = kNil;  // its tracks, chained through CopperTrack::next
  std::uint32_t findings = kNil;    // of its pad
  std::uint32_t seen = 0;           // marks of the searches through the nets
  std::uint32_t dirty = 0;          // the catch-up that is to judge it again
};

struct CopperTrack {
  std::uint32_t a = kNil;  // the ends' slots, a <= b; kNil while the entry is free
  std::uint32_t b = kNil;
  std::uint32_t count = 0;               // connections between the two
  std::uint32_t next[2] = {kNil, kNil};  // the next track at a and at b
  std::uint32_t prev[2] = {kNil, kNil};
  std::uint32_t findings = kNil;
  std::uint32_t seen = 0;   // marks of the queries
  std::uint32_t dirty = 0;  // the catch-up that is to judge it again
};

// The settings the findings depend on, in the units of the geometry.
struct CheckSettings {
  std::int64_t unitPm = 0;
  std::int64_t trackWidth = 0;  // half-picometres of radius: the width in picometres
  std::int64_t padWidth = 0;
  std::int64_t clearance = 0;  // twice the picometres: a distance in half-picometres
  std::int64_t edgeClearance = 0;
  std::int64_t edgeMargin = 0;
  PadRule pads = PadRule::Ends;
  NameStr edgeGroup;
  bool operator==(const CheckSettings& other) const;
};

CheckSettings CheckSettingsOf(const FabSettings& fab);

struct CheckBoard {
  const Board* board = nullptr;
  std::uint64_t generation = 0;  // numbers the checks from scratch (check/state.h)
  std::uint32_t serial = 0;      // the board's: another board at the same address differs
  CheckSettings settings;
  std::vector<CopperPoint> points;  // by index slot
  std::vector<CopperTrack> tracks;
  std::uint32_t freeTracks = kNil;        // chained through CopperTrack::next[0]
  std::vector<std::uint32_t> trackSlots;  // open addressing by the ends; kNil empty
  std::size_t liveTracks = 0;
  std::vector<std::uint32_t> netSizes;  // points per label; 0: a free label
  std::vector<std::uint32_t> freeNets;
  std::size_t livePoints = 0;
  std::uint32_t stamp = 0;     // the last mark given (CopperPoint::seen, CopperTrack::seen)
  std::uint32_t catchUps = 0;  // numbers the catch-ups (CopperPoint::dirty, CopperTrack::dirty)
  FindingStore findings;
  bool capped = false;  // more findings were found than kMostFindings
  EdgeModel edge;
};

// ---- things -------------------------------------------------------------------

using Thing = std::uint32_t;  // a pad: its slot; a track: kTrackThing | its id
inline constexpr Thing kTrackThing = 0x80000000u;
inline constexpr Thing kNoThing = kNil;

inline bool IsTrack(Thing thing) { return (thing & kTrackThing) != 0 && thing != kNoThing; }
inline std::uint32_t TrackOf(Thing thing) { return thing & ~kTrackThing; }
inline Thing TrackThing(std::uint32_t track) { return track | kTrackThing; }

// The thing's centre line, and its width (half-picometres of radius).
CentreLine CentreOf(const CheckBoard& check, Thing thing);
std::int64_t WidthOf(const CheckBoard& check, Thing thing);
// Its net, and whether the export can place it.
std::uint32_t NetOf(const CheckBoard& check, Thing thing);
bool InRange(const CheckBoard& check, Thing thing);
// The head of its findings.
std::uint32_t& FindingsOf(CheckBoard& check, Thing thing);
// The order in which two things of a pair are taken: pads first, then by
// slots. The same on every path, so a pair is judged alike however found.
bool ThingBefore(const CheckBoard& check, Thing a, Thing b);

// ---- points ---------------------------------------------------------------------

// The point's entry, made as large as the slot needs.
CopperPoint& EntryOf(CheckBoard& check, std::uint32_t slot);
// Its place and whether it is a pad, from the record as it is now.
void RefreshPoint(CheckBoard& check, std::uint32_t slot);

// ---- tracks ---------------------------------------------------------------------

// The track between the two slots (either order), or kNil.
std::uint32_t FindTrack(const CheckBoard& check, std::uint32_t slotA, std::uint32_t slotB);
// The track between them, made (count 0, linked at both ends) when new.
std::uint32_t TakeTrack(CheckBoard& check, std::uint32_t slotA, std::uint32_t slotB, bool& made);
// Unlinks and frees a track whose count fell to 0.
void DropTrack(CheckBoard& check, std::uint32_t track);
// The track after `track` at the slot (kNil at the end).
std::uint32_t NextTrackAt(const CheckBoard& check, std::uint32_t track, std::uint32_t slot);
// The slot at the other end of the track.
std::uint32_t OtherEnd(const CheckBoard& check, std::uint32_t track, std::uint32_t slot);

// A new mark for CopperPoint::seen and CopperTrack::seen.
std::uint32_t NextStamp(CheckBoard& check);

// The memory it holds (all of it plain memory, outside the accounted heap).
std::size_t CheckBytes(const CheckBoard& check);

// Every live thing: the pads (points that are pads), then the tracks.
template <typename Visit>
void ForEachThing(const CheckBoard& check, Visit&& visit) {
  for (std::uint32_t slot = 0; slot < check.points.size(); ++slot) {
    if (check.points[slot].point != nullptr && check.points[slot].pad) visit(Thing{slot});
  }
  for (std::uint32_t t = 0; t < check.tracks.size(); ++t) {
    if (check.tracks[t].a != kNil) visit(TrackThing(t));
  }
}
