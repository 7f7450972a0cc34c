#pragma once
// The nets of the check's copper: connected sets of points, by identity, as
// net marking floods them. Every point carries its net's label; a change of
// the connections relabels only the smaller side of a join or a split.

#include <cstdint>
#include <vector>

#include "check/copper.h"

// Labels every point from scratch.
void LabelAllNets(CheckBoard& check);
// A point just made: a net of its own.
void GiveOwnNet(CheckBoard& check, std::uint32_t slot);
// A point about to go (it has no tracks left): its net goes with it.
void ReleaseNet(CheckBoard& check, std::uint32_t slot);
// The two points were just joined by a track: when their nets differ, the
// smaller takes the other's label; `moved` receives its points.
void JoinNets(CheckBoard& check, std::uint32_t slotA, std::uint32_t slotB,
              std::vector<std::uint32_t>& moved);
// The last track between the two points just went: when nothing else joins
// them, the smaller side takes a new label; `moved` receives its points.
void SplitNets(CheckBoard& check, std::uint32_t slotA, std::uint32_t slotB,
               std::vector<std::uint32_t>& moved);
// The number of nets.
std::size_t NetCount(const CheckBoard& check);
