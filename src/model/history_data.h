#pragma once
// The records of the undo history (model/history.h), shared by its
// recording and its replay. Changes name board records by ids that the
// history gives them (Record::historyId), so a step stays valid when a record
// it names is freed and made again by an undo or a redo.

#include <cstdint>
#include <deque>
#include <vector>

#include "model/records.h"

enum class ChangeKind : std::uint8_t {
  PointMade,
  PointGone,
  PointMoved,
  PointRegrouped,
  ConnectionMade,
  ConnectionGone,
  GroupMade,
  GroupGone,
  Renamed,
  OutlineMade,
  OutlineGone,
  VertexMade,
  VertexGone,
  PadMarked,        // a point's markedPad flipped
  SettingsChanged,  // the board's fab settings
};

// A made or gone point's `mark`: its danglingMark, and this bit when it is a
// marked pad.
inline constexpr std::uint8_t kMarkedPadBit = 0x80;

// One change, with what it takes to make it again and to take it back. Ids
// are 0 for "none": `prev` 0 means the record stood at the head of its list.
struct Change {
  ChangeKind kind;
  std::uint8_t mark = 0;    // a point's danglingMark, a group's flags
  std::uint16_t value = 0;  // a point's number, a connection's netMark
  std::uint32_t id = 0;     // the record (Renamed: a group, 0 for the board)
  std::uint32_t prev = 0;   // the record before it in its list
  std::uint32_t owner = 0;  // a point's or outline's group, a group's parent, a vertex's outline
  std::uint32_t other = 0;  // the new group of a regrouped point
  std::uint32_t endA = 0;   // a connection's ends
  std::uint32_t endB = 0;
  std::uint32_t name = 0;    // index into the step's names (Renamed: old, then new), or
                             // into its settings (SettingsChanged: old, then new)
  Float48 x = 0, y = 0;      // a point's or vertex's position (a move: before)
  Float48 toX = 0, toY = 0;  // a move: after
};

struct Step {
  std::uint64_t serial = 0;  // the state the board is in after the step
  std::vector<Change> changes;
  std::vector<NameStr> names;
  std::vector<FabSettings> settings;
};

// The records that changes name, by id (index 0 unused). An entry is null
// while its record is freed.
template <typename Record>
struct IdTable {
  std::vector<Record*> records = std::vector<Record*>(1, nullptr);

  std::uint32_t IdOf(Record* record) {
    if (record == nullptr) return 0;
    if (record->historyId == 0) {
      record->historyId = static_cast<std::uint32_t>(records.size());
      records.push_back(record);
    }
    return record->historyId;
  }
  Record* At(std::uint32_t id) const { return id < records.size() ? records[id] : nullptr; }
  void Bind(std::uint32_t id, Record* record) {
    record->historyId = id;
    records[id] = record;
  }
};

struct BoardHistory {
  std::deque<Step> done;     // oldest first; the last is undone next
  std::vector<Step> undone;  // the last is redone next
  IdTable<Point> points;
  IdTable<Connection> connections;
  IdTable<Group> groups;
  IdTable<Outline> outlines;
  IdTable<OutlineVertex> vertices;
  std::uint64_t nextSerial = 0;  // the last serial given out
  std::uint64_t base = 0;        // the state before the oldest step kept
  std::uint64_t state = 0;       // the state the board is in
  std::uint64_t saved = 0;       // the state its file holds
  std::size_t bytes = 0;         // held by the steps
};
