#include "model/teardown.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "model/create.h"
#include "model/current_board.h"
#include "model/record_links.h"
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

namespace {

// Whether the magnitude m is exactly n * 10^power: the only case in which
// rounding to nearest (to_chars) and rounding halves away from zero differ.
bool IsExactly(double m, long long n, int power) {
  if (power < -22 || power > 22) return false;  // no such tie is a double
  double scale = 1.0;
  for (int i = 0; i < (power < 0 ? -power : power); ++i) scale *= 10.0;  // exact up to 1e22
  if (power >= 0) {
    const double product = static_cast<double>(n) * scale;
    return product == m && std::fma(static_cast<double>(n), scale, -m) == 0.0;
  }
  const double product = m * scale;
  return product == static_cast<double>(n) && std::fma(m, scale, -product) == 0.0;
}

// The exponent of to_chars' "e+XX" text, from its sign on.
int ExponentOf(const char* text) {
  int e = 0;
  std::from_chars(text + (text[0] == '+' ? 1 : 0), text + std::strlen(text), e);
  return e;
}

}  // namespace

std::string FormatLogCoordinate(Float48 value) {
  // Two significant digits, halves away from zero on the exact value (30.5 is
  // 3.05E+01 exactly and gives 3.1). to_chars rounds correctly to nearest;
  // only exact halves need mending.
  if (!std::isfinite(value)) return value < 0 ? "-INF" : (value > 0 ? " INF" : " NAN");
  const double m = std::fabs(value);
  int d1 = 0;
  int d2 = 0;
  int exponent = 0;
  if (m != 0.0) {
    char digits[32];
    auto three = std::to_chars(digits, digits + sizeof digits, m, std::chars_format::scientific, 2);
    *three.ptr = '\0';
    // "d.dde+XX"
    exponent = ExponentOf(digits + 5);
    const long long n = (digits[0] - '0') * 100 + (digits[2] - '0') * 10 + (digits[3] - '0');
    if (digits[3] == '5' && IsExactly(m, n, exponent - 2)) {
      d1 = digits[0] - '0';
      d2 = digits[2] - '0' + 1;
    } else {
      auto two = std::to_chars(digits, digits + sizeof digits, m, std::chars_format::scientific, 1);
      *two.ptr = '\0';
      d1 = digits[0] - '0';
      d2 = digits[2] - '0';
      exponent = ExponentOf(digits + 4);
    }
    if (d2 == 10) {
      d2 = 0;
      if (++d1 == 10) {
        d1 = 1;
        ++exponent;
      }
    }
  }
  std::string out = std::signbit(value) && m != 0 ? "-" : " ";
  out += static_cast<char>('0' + d1);
  out += '.';
  out += static_cast<char>('0' + d2);
  out += exponent < 0 ? "E-" : "E+";
  const int e = exponent < 0 ? -exponent : exponent;
  if (e >= 100) out += static_cast<char>('0' + e / 100);
  out += static_cast<char>('0' + e / 10 % 10);
  out += static_cast<char>('0' + e % 10);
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

void FreeBoardQuietly(Board* board) {
  FreeBoardContents(board);
  FreeBoardRecord(board);
}

void FreeAllBoardsQuietly() {
  while (BoardList != nullptr) {
    Board* next = BoardList->next;
    FreeBoardQuietly(BoardList);
    BoardList = next;
  }
  SelectBoard(nullptr);
}
