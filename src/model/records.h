#pragma once
// The records of a board, joined by linked lists (newest record at the head).

#include <cstdint>

#include "model/fab_settings.h"
#include "model/types.h"

struct Board;
struct Group;
struct Point;
struct Connection;
struct Outline;
struct OutlineVertex;
struct BoardHistory;
struct BoardJournal;
struct SpatialIndex;

// Bits of Group::flags, changed only by the group manager.
enum GroupFlag : std::uint8_t { Marked = 1, Flagged = 2, Expanded = 4 };

// Most points a board can hold: files number points in 16 bits.
inline constexpr std::uint32_t kMaxPointsPerBoard = 65535;

// Nominal record sizes, as the freeing log prints them and as the accounted
// heap charges them (rounded up to 8).
inline constexpr int kBoardSize = 106;
inline constexpr int kConnectionSize = 20;
inline constexpr int kPointSize = 41;
inline constexpr int kOutlineSize = 28;
inline constexpr int kOutlineVertexSize = 24;
inline constexpr int kGroupSize = 99;

struct Board {
  NameStr name;              // "NONAME" at creation
  FileNameStr fileName;      // "NOVY.CUP" at creation
  std::uint16_t pointCount;  // points in `points`
  Group* groups;             // first top-level group
  Connection* connections;   // newest connection
  Point* points;             // newest point
  Outline* outlines;         // newest outline
  SpatialIndex* index;       // where its points and connections lie (model/spatial_index.h)
  // Changes whenever something that drawing and hit testing see changes
  // (NoteBoardChanged); no two boards ever have the same.
  std::uint64_t revision;
  Board* prev;
  Board* next;
  // The undo history (model/history.h); plain memory outside the accounted
  // heap, made by the first step on the board.
  BoardHistory* history;
  // Read from a file whose load stopped early (the heap was full): a plain
  // save would write this part over the whole file, so only a save under a
  // name the user gives clears it. Not part of the nominal size.
  bool partlyLoaded;
  // Read from a file that ended inside its CUPREX element (cut short): the
  // board may lack what the file lost, so it is not exported until a save
  // has made its file whole. Not part of the nominal size.
  bool cutShort;
  std::uint32_t serial;  // numbers the boards of this run from 1 (names its recovery copy)
  // How the board is made (model/fab_settings.h); not part of the nominal size.
  FabSettings fab;
  // What changed since its follower last looked (model/change_journal.h);
  // null while nothing follows the board. Plain memory, not accounted.
  BoardJournal* journal;
};

struct Point {
  Float48 x;
  Float48 y;
  // Connection ends at this point. Wider than the file's 16 bits because a
  // board may hold more connections than that at one point.
  std::uint32_t refCount;
  std::uint16_t number;       // file number; 0 for a point made in the editor
  std::uint8_t danglingMark;  // 4 once E found the point with one connection
  bool markedPad;             // marked as a pad with V (model/fab_settings.h)
  std::uint32_t serial;       // falls along the list (model/spatial_index.h)
  std::uint32_t indexSlot;    // its entry in the board's spatial index
  Group* group;               // may be null
  Point* prev;
  Point* next;
  std::uint32_t historyId;  // how the undo history names the record; 0 until it does
};

struct Connection {
  Point* pointA;
  Point* pointB;
  std::uint16_t netMark;  // 1 while in the net marked by the left button
  // 1 when an older connection between the same two points (drawn later,
  // over it) hides it; kept by the spatial index.
  std::uint8_t covered;
  std::uint32_t serial;  // falls along the list (model/spatial_index.h)
  Connection* prev;
  Connection* next;
  std::uint32_t segment;    // its segment in the board's spatial index
  std::uint32_t historyId;  // how the undo history names the record; 0 until it does
};

struct Outline {
  Group* group;             // may be null
  OutlineVertex* vertices;  // newest vertex, null for none
  Outline* next;
  std::uint32_t historyId;  // how the undo history names the record; 0 until it does
};

struct OutlineVertex {
  Float48 x;
  Float48 y;
  Outline* outline;
  OutlineVertex* prev;
  OutlineVertex* next;
  std::uint32_t historyId;  // how the undo history names the record; 0 until it does
};

struct Group {
  NameStr name;  // "Nova skupina" at creation
  Group* parent;
  Group* children;
  Board* board;
  Group* prev;
  Group* next;
  std::uint8_t flags;  // GroupFlag bits
  // Nesting level, set by the group manager; wide so that deep trees from
  // files keep working.
  std::uint32_t depth;
  std::uint32_t historyId;  // how the undo history names the record; 0 until it does
};
