#pragma once
// A journal of what changed on a board, for a follower that keeps its own
// view of the board up to date without walking it (the design check): the
// points and connections made, moved, marked and freed since it last looked,
// in order, and whether anything else that it may depend on changed. The
// model's operations write it (record_links, create, history_replay); undo
// and redo go through them too, so they are journalled like any change.
//
// Nobody follows a board unless asked: then every note is one test of a null
// pointer, and nothing of the board or of the accounted heap changes. The
// journal is plain memory outside the accounted heap.

#include <cstdint>
#include <vector>

#include "model/records.h"

enum class JournalKind : std::uint8_t {
  PointMade,
  PointGone,       // about to be freed
  PointChanged,    // moved, or its pad mark flipped
  ConnectionMade,  // after its ends took their references
  ConnectionGone,  // about to be freed; its ends still count it
};

struct JournalEntry {
  JournalKind kind;
  std::uint32_t slotA;  // the point's indexSlot; a connection's pointA's
  std::uint32_t slotB;  // a connection's pointB's
  Point* pointA;        // the point; a connection's pointA (not to be read once gone)
  Point* pointB;        // a connection's pointB
};

struct BoardJournal {
  std::vector<JournalEntry> entries;
  // Outlines, groups or names changed: an edge drawn by outlines may be another.
  bool othersChanged = false;
  // More was noted than following it would be worth: the follower starts again
  // from the board, and nothing more is noted until it has.
  bool overflowed = false;
};

// Starts following the board (a journal made when it has none) and returns
// its journal; the follower takes the entries and clears them.
BoardJournal& FollowBoard(Board* board);
// Stops following the board: its journal is freed. Also when the board goes.
void StopFollowingBoard(Board* board);
// The memory its journal holds; 0 when nothing follows it.
std::size_t JournalBytes(const Board* board);

// ---- notes, for the model's operations only ---------------------------------

void JournalPointSlow(Board* board, JournalKind kind, Point* point);
void JournalConnectionSlow(Board* board, JournalKind kind, Connection* connection);

inline void JournalPoint(Board* board, JournalKind kind, Point* point) {
  if (board != nullptr && board->journal != nullptr) JournalPointSlow(board, kind, point);
}
inline void JournalConnection(Board* board, JournalKind kind, Connection* connection) {
  if (board != nullptr && board->journal != nullptr) {
    JournalConnectionSlow(board, kind, connection);
  }
}
inline void JournalOthers(Board* board) {
  if (board != nullptr && board->journal != nullptr) board->journal->othersChanged = true;
}
