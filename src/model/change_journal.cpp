/*
 * Appends change entries to a followed board's journal and gives up once the journal outgrows the
 * board. The inline notes in the header test for a journal before calling the slow versions, so
 * Add can use it without a test of its own.
 */
#include "model/change_journal.h"

#include "model/spatial_index.h"

namespace {

// Beyond this many entries, starting again from the board is cheaper than
// following them: a walk of the board costs about one entry per record.
bool Full(const Board* board, const BoardJournal& journal) {
  // With 1000 points and 1500 connections the limit is 2 * 2500 + 4096 = 9096 entries.
  const std::size_t records = 2 * (board->pointCount + IndexedConnections(board)) + 4096;
  return journal.entries.size() >= records;
}

void Add(Board* board, const JournalEntry& entry) {
  BoardJournal& journal = *board->journal;
  if (journal.overflowed) return;
  if (Full(board, journal)) {
    journal.overflowed = true;
    journal.entries.clear();
    journal.entries.shrink_to_fit();
    return;
  }
  journal.entries.push_back(entry);
}

}  // namespace

BoardJournal& FollowBoard(Board* board) {
  if (board->journal == nullptr) board->journal = new BoardJournal;
  return *board->journal;
}

void StopFollowingBoard(Board* board) {
  delete board->journal;
  board->journal = nullptr;
}

std::size_t JournalBytes(const Board* board) {
  if (board->journal == nullptr) return 0;
  return sizeof(BoardJournal) + board->journal->entries.capacity() * sizeof(JournalEntry);
}

void JournalPointSlow(Board* board, JournalKind kind, Point* point) {
  // The slot is copied now because the point may be freed before the follower reads the entry.
  Add(board, {kind, point->indexSlot, 0, point, nullptr});
}

void JournalConnectionSlow(Board* board, JournalKind kind, Connection* connection) {
  Add(board, {kind, connection->pointA->indexSlot, connection->pointB->indexSlot,
              connection->pointA, connection->pointB});
}
