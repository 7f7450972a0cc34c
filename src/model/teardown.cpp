#include "model/teardown.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "model/create.h"
#include "model/state.h"
#include "platform/heap.h"
#include "platform/text_screen.h"

namespace {

constexpr std::string_view kBoardHeader = "\xB2\xB2\xB2  Rusim cuprex: ";
constexpr std::string_view kPointHeader = " \xFE   Rusim bod:  X=";

std::string Decimal(long long value) { return std::to_string(value); }

void WriteFreed(std::string line, std::int32_t heapBefore) {
  line += Decimal(static_cast<long long>(HeapFree()) - heapBefore);
  TextWriteLine(line);
}

// Frees a group tree without recursion: trees read from files can be
// hundreds of thousands of levels deep. `log` selects the freeing log.
void FreeGroupTree(Group*& head, bool log) {
  struct Frame {
    Group* group;  // the group whose subtree is being freed
    Group* next;   // its next sibling, remembered before freeing
    std::int32_t heapBefore;
  };
  std::vector<Frame> stack;
  Group* pending = head;  // first group of a sibling list still to enter
  head = nullptr;
  for (;;) {
    if (pending != nullptr) {
      Group* g = pending;
      if (log)
        TextWriteLine(" {.}  Rusim skupinu: " + g->name.Str() + ", velikost " +
                      Decimal(kGroupSize));
      stack.push_back({g, g->next, HeapFree()});
      pending = g->children;
      continue;
    }
    if (stack.empty()) break;
    Frame done = stack.back();
    stack.pop_back();
    FreeGroupRecord(done.group);
    if (log) WriteFreed(", uvolneno: ", done.heapBefore);
    pending = done.next;
  }
}

void FreeBoardContents(Board* b) {
  for (Connection* c = b->connections; c != nullptr;) {
    Connection* next = c->next;
    FreeConnectionRecord(c);
    c = next;
  }
  for (Point* p = b->points; p != nullptr;) {
    Point* next = p->next;
    FreePointRecord(p);
    p = next;
  }
  for (Outline* o = b->outlines; o != nullptr;) {
    Outline* next = o->next;
    for (OutlineVertex* v = o->vertices; v != nullptr;) {
      OutlineVertex* vn = v->next;
      FreeOutlineVertexRecord(v);
      v = vn;
    }
    FreeOutlineRecord(o);
    o = next;
  }
  FreeGroupTree(b->groups, false);
}

}  // namespace

std::string FormatLogCoordinate(Float48 value) {
  // Two significant digits, halves away from zero, decided on the exact
  // decimal expansion of the double (30.5 is 3.05E+01 exactly and gives 3.1).
  if (!std::isfinite(value)) return value < 0 ? "-INF" : (value > 0 ? " INF" : " NAN");
  const bool negative = std::signbit(value) && value != 0.0;
  const double magnitude = std::fabs(value);
  int d1 = 0;
  int d2 = 0;
  int exponent = 0;
  if (magnitude != 0.0) {
    char digits[128];
    std::snprintf(digits, sizeof digits, "%.60e", magnitude);
    // "d.ddddd...e+XX"
    d1 = digits[0] - '0';
    d2 = digits[2] - '0';
    const int d3 = digits[3] - '0';
    const char* e = std::strchr(digits, 'e');
    exponent = std::atoi(e + 1);
    if (d3 >= 5) {
      if (++d2 == 10) {
        d2 = 0;
        if (++d1 == 10) {
          d1 = 1;
          ++exponent;
        }
      }
    }
  }
  char out[32];
  std::snprintf(out, sizeof out, "%c%d.%dE%c%02d", negative ? '-' : ' ', d1, d2,
                exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return out;
}

void DestroyConnections(Connection*& head) {
  while (head != nullptr) {
    Connection* next = head->next;
    std::string line = "---  Rusim spoj  (" + FormatLogCoordinate(head->pointA->x) + "," +
                       FormatLogCoordinate(head->pointA->y) + ")-(" +
                       FormatLogCoordinate(head->pointB->x) + "," +
                       FormatLogCoordinate(head->pointB->y) + "), vel." + Decimal(kConnectionSize);
    const std::int32_t before = HeapFree();
    FreeConnectionRecord(head);
    head = nullptr;
    WriteFreed(line + ", uvolneno: ", before);
    head = next;
  }
}

void DestroyPoints(Point*& head) {
  while (head != nullptr) {
    Point* next = head->next;
    std::string line = std::string(kPointHeader) + FormatLogCoordinate(head->x) +
                       " Y=" + FormatLogCoordinate(head->y) + ", vel." + Decimal(kPointSize);
    const std::int32_t before = HeapFree();
    FreePointRecord(head);
    head = nullptr;
    WriteFreed(line + ", uvolneno: ", before);
    head = next;
  }
}

void DestroyOutlineVertices(OutlineVertex*& head) {
  if (head == nullptr) {
    TextWriteLine("      V rusenem obrysu neni zadna cara.");
    return;
  }
  while (head != nullptr) {
    OutlineVertex* next = head->next;
    FreeOutlineVertexRecord(head);
    head = next;
  }
}

void DestroyOutlines(Outline* outline) {
  while (outline != nullptr) {
    Outline* next = outline->next;
    // An outline read from outside every group has no group to name.
    const std::string groupName = outline->group != nullptr ? outline->group->name.Str() : "";
    TextWriteLine("[ ]  Rusim obrys skupiny: " + groupName + ", velikost " + Decimal(kOutlineSize));
    const std::int32_t before = HeapFree();
    DestroyOutlineVertices(outline->vertices);
    FreeOutlineRecord(outline);
    outline = next;
    WriteFreed("     Obrys zrusen, uvolneno: ", before);
  }
}

void DestroyGroups(Group*& head) { FreeGroupTree(head, true); }

void DestroyAllBoards() {
  while (BoardList != nullptr) {
    Board* b = BoardList;
    Board* next = b->next;
    TextWriteLine(std::string(kBoardHeader) + b->name.Str() + ", velikost " + Decimal(kBoardSize));
    const std::int32_t before = HeapFree();
    DestroyConnections(b->connections);
    DestroyPoints(b->points);
    DestroyOutlines(b->outlines);
    DestroyGroups(b->groups);
    FreeBoardRecord(b);
    BoardList = nullptr;
    WriteFreed("Cuprex zrusen, uvolneno: ", before);
    BoardList = next;
  }
}

void FreeAllBoardsQuietly() {
  while (BoardList != nullptr) {
    Board* next = BoardList->next;
    FreeBoardContents(BoardList);
    FreeBoardRecord(BoardList);
    BoardList = next;
  }
  currentBoard = nullptr;
  currentGroup = nullptr;
}
