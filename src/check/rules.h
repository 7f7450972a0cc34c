#pragma once
// The rules of the design check, for one thing and for a pair of things:
// what they find, where, and what it names. Every path through the check
// (from scratch, after a change) judges by these, so they agree.

#include <vector>

#include "check/copper.h"

// The thing alone: beyond what a fab file can place; a track of no length;
// a track drawn more than once; copper beyond the edge or too close to it.
void JudgeThing(CheckBoard& check, Thing thing, std::vector<Finding>& out);
// Two things, in either order: two pads at one place; two tracks between
// points at the same places; of two nets, copper that touches (short) or
// comes closer than the clearance.
void JudgePair(CheckBoard& check, Thing a, Thing b, std::vector<Finding>& out);
// Only the edge's part of JudgeThing (the thing in range).
void JudgeEdge(CheckBoard& check, Thing thing, std::vector<Finding>& out);
// Keeps the finding in the lists of its things, unless it is kept already.
void KeepFinding(CheckBoard& check, const Finding& finding);

enum class WhichFindings : std::uint8_t {
  All,
  PairsOfOneNet,  // short and clearance whose two things are now of one net
  AgainstEdge,    // edge findings other than out of range
};
// Drops those findings of the thing.
void DropFindingsOf(CheckBoard& check, Thing thing, WhichFindings which = WhichFindings::All);
// The world line of the thing's centre.
WorldLine WorldCentreOf(const CheckBoard& check, Thing thing);
