#include "model/teardown.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "model/create.h"
#include "model/current_board.h"
#include "model/record_links.h"
#include "model/state.h"
#include "platform/decimal_parse.h"
#include "platform/heap.h"
#include "platform/text_screen.h"
#include "platform/translation.h"

namespace {

// The log's words in the language of the run, looked up once each: the log
// runs to hundreds of thousands of lines. The frames (the CP852 blocks and
// squares) are no words.
struct LogWords {
  std::string_view board = Tr("Rusim cuprex: ");
  std::string_view point = Tr("Rusim bod:  X=");
  std::string_view freed = Tr(", uvolneno: ");
  std::string_view size = Tr(", velikost ");
  std::string_view shortSize = Tr(", vel.");
  std::string_view group = Tr(" {.}  Rusim skupinu: ");
  std::string_view connection = Tr("---  Rusim spoj  (");
  std::string_view noLine = Tr("      V rusenem obrysu neni zadna cara.");
  std::string_view outline = Tr("[ ]  Rusim obrys skupiny: ");
  std::string_view outlineFreed = Tr("     Obrys zrusen, uvolneno: ");
  std::string_view boardFreed = Tr("Cuprex zrusen, uvolneno: ");
};

const LogWords& Words() {
  static const LogWords czech;
  static const LogWords english = [] {
    const Language before = CurrentLanguage();
    SetLanguage(Language::English);
    const LogWords words;
    SetLanguage(before);
    return words;
  }();
  return CurrentLanguage() == Language::English ? english : czech;
}

constexpr std::string_view kBoardFrame = "\xB2\xB2\xB2  ";
constexpr std::string_view kPointFrame = " \xFE   ";

// One line of the log, built in place: the freeing log runs to hundreds of
// thousands of lines, so no line makes a temporary string. The longest is a
// name of 64 characters with its frame.
struct LogLine {
  char text[160];
  std::size_t length = 0;
};

// A line too long for the buffer keeps what fits.
void Add(LogLine& line, std::string_view text) {
  const std::size_t room = sizeof line.text - line.length;
  if (text.empty() || room == 0) return;  // an empty view may have no data at all
  const std::size_t size = std::min(text.size(), room);
  std::memcpy(line.text + line.length, text.data(), size);
  line.length += size;
}

void AddDecimal(LogLine& line, long long value) {
  line.length = static_cast<std::size_t>(
      std::to_chars(line.text + line.length, line.text + sizeof line.text, value).ptr - line.text);
}

void AddCoordinate(LogLine& line, Float48 value) {
  line.length =
      static_cast<std::size_t>(PutLogCoordinate(line.text + line.length, value) - line.text);
}

void WriteLine(const LogLine& line) { TextWriteLine(std::string_view(line.text, line.length)); }

// "<frame><label><name>, velikost <size>", a header line.
void WriteHeader(std::string_view frame, std::string_view label, std::string_view name, int size) {
  LogLine line;
  Add(line, frame);
  Add(line, label);
  Add(line, name);
  Add(line, Words().size);
  AddDecimal(line, size);
  WriteLine(line);
}

// Ends the line with the heap given back since `heapBefore`.
void WriteFreed(LogLine& line, std::int32_t heapBefore) {
  AddDecimal(line, static_cast<long long>(HeapFree()) - heapBefore);
  WriteLine(line);
}

void WriteFreed(std::string_view label, std::int32_t heapBefore) {
  LogLine line;
  Add(line, label);
  WriteFreed(line, heapBefore);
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
      if (log) WriteHeader("", Words().group, g->name.View(), kGroupSize);
      stack.push_back({g, g->next, HeapFree()});
      pending = g->children;
      continue;
    }
    if (stack.empty()) break;
    Frame done = stack.back();
    stack.pop_back();
    FreeGroupRecord(done.group);
    if (log) WriteFreed(Words().freed, done.heapBefore);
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

// ---------------------------------------------------------------- coordinates

// Whether the magnitude m is exactly n * 10^power: the only case in which
// rounding to nearest (to_chars) and rounding halves away from zero differ.
bool IsExactly(double m, long long n, int power) {
  if (power < -22 || power > 22) return false;  // no such tie is a double
  const double scale = kExactPowersOfTen[power < 0 ? -power : power];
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

// Two significant digits of a finite m > 0 and its decimal exponent, from
// to_chars, which rounds correctly to nearest; only exact halves need mending.
void ExactDigits(double m, int& digits, int& exponent) {
  char text[32];
  auto three = std::to_chars(text, text + sizeof text, m, std::chars_format::scientific, 2);
  *three.ptr = '\0';
  // "d.dde+XX"
  exponent = ExponentOf(text + 5);
  const long long n = (text[0] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
  if (text[3] == '5' && IsExactly(m, n, exponent - 2)) {
    digits = (text[0] - '0') * 10 + (text[2] - '0') + 1;
    return;
  }
  auto two = std::to_chars(text, text + sizeof text, m, std::chars_format::scientific, 1);
  *two.ptr = '\0';
  digits = (text[0] - '0') * 10 + (text[2] - '0');
  exponent = ExponentOf(text + 4);
}

// m * 10^power with one rounding, for |power| <= 22.
double TimesPowerOfTen(double m, int power) {
  return power >= 0 ? m * kExactPowersOfTen[power] : m / kExactPowersOfTen[-power];
}

// The same digits by one scaling into [10, 100), for the magnitudes that
// coordinates have. The scaled value is off by a few units in its last place
// at most; whenever that could decide the rounding (a value within 1e-9 of a
// half, or outside the range) the exact way decides instead.
void Digits(double m, int& digits, int& exponent) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &m, sizeof bits);
  const int binary = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  int decimal = (binary * 1233) >> 12;  // floor(binary * log10(2)): the exponent or one below
  if (decimal >= -21 && decimal <= 22) {
    double scaled = TimesPowerOfTen(m, 1 - decimal);
    if (scaled >= 100.0) scaled = TimesPowerOfTen(m, 1 - ++decimal);
    if (scaled >= 10.0 && scaled < 100.0) {
      const int whole = static_cast<int>(scaled);
      const double rest = scaled - whole;
      if (std::fabs(rest - 0.5) > 1e-9) {
        digits = whole + (rest > 0.5 ? 1 : 0);
        exponent = decimal;
        return;
      }
    }
  }
  ExactDigits(m, digits, exponent);
}

}  // namespace

char* PutLogCoordinate(char* out, Float48 value) {
  // Two significant digits, halves away from zero on the exact value (30.5 is
  // 3.05E+01 exactly and gives 3.1).
  if (!std::isfinite(value)) {
    const std::string_view text = value < 0 ? "-INF" : (value > 0 ? " INF" : " NAN");
    return std::copy(text.begin(), text.end(), out);
  }
  const double m = std::fabs(value);
  int digits = 0;
  int exponent = 0;
  if (m != 0.0) Digits(m, digits, exponent);
  if (digits == 100) {
    digits = 10;
    ++exponent;
  }
  *out++ = std::signbit(value) && m != 0 ? '-' : ' ';
  *out++ = static_cast<char>('0' + digits / 10);
  *out++ = '.';
  *out++ = static_cast<char>('0' + digits % 10);
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int e = exponent < 0 ? -exponent : exponent;
  if (e >= 100) *out++ = static_cast<char>('0' + e / 100);
  *out++ = static_cast<char>('0' + e / 10 % 10);
  *out++ = static_cast<char>('0' + e % 10);
  return out;
}

std::string FormatLogCoordinate(Float48 value) {
  char text[kLogCoordinateMax];
  return std::string(text, PutLogCoordinate(text, value));
}

namespace {

// Frees the list's head and ends its line with what that gave back to the
// heap; the list then starts at `next`. The head is cleared before the line
// is written, so that a stop on an output error never sees a freed record.
template <typename Record>
void FreeHeadAndEndLine(LogLine& line, Record*& head, Record* next, void (*free)(Record*)) {
  const std::int32_t before = HeapFree();
  free(head);
  head = nullptr;
  WriteFreed(line, before);
  head = next;
}

}  // namespace

void DestroyConnections(Connection*& head) {
  while (head != nullptr) {
    Connection* next = head->next;
    LogLine line;
    Add(line, Words().connection);
    AddCoordinate(line, head->pointA->x);
    Add(line, ",");
    AddCoordinate(line, head->pointA->y);
    Add(line, ")-(");
    AddCoordinate(line, head->pointB->x);
    Add(line, ",");
    AddCoordinate(line, head->pointB->y);
    Add(line, ")");
    Add(line, Words().shortSize);
    AddDecimal(line, kConnectionSize);
    Add(line, Words().freed);
    FreeHeadAndEndLine(line, head, next, FreeConnectionRecord);
  }
}

void DestroyPoints(Point*& head) {
  while (head != nullptr) {
    Point* next = head->next;
    LogLine line;
    Add(line, kPointFrame);
    Add(line, Words().point);
    AddCoordinate(line, head->x);
    Add(line, " Y=");
    AddCoordinate(line, head->y);
    Add(line, Words().shortSize);
    AddDecimal(line, kPointSize);
    Add(line, Words().freed);
    FreeHeadAndEndLine(line, head, next, FreePointRecord);
  }
}

void DestroyOutlineVertices(OutlineVertex*& head) {
  if (head == nullptr) {
    TextWriteLine(Words().noLine);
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
    const std::string_view groupName =
        outline->group != nullptr ? outline->group->name.View() : std::string_view();
    WriteHeader("", Words().outline, groupName, kOutlineSize);
    const std::int32_t before = HeapFree();
    DestroyOutlineVertices(outline->vertices);
    FreeOutlineRecord(outline);
    outline = next;
    WriteFreed(Words().outlineFreed, before);
  }
}

void DestroyGroups(Group*& head) { FreeGroupTree(head, true); }

void DestroyAllBoards() {
  while (BoardList != nullptr) {
    Board* b = BoardList;
    Board* next = b->next;
    WriteHeader(kBoardFrame, Words().board, b->name.View(), kBoardSize);
    DropSpatialIndex(b);
    const std::int32_t before = HeapFree();
    DestroyConnections(b->connections);
    DestroyPoints(b->points);
    DestroyOutlines(b->outlines);
    DestroyGroups(b->groups);
    FreeBoardRecord(b);
    BoardList = nullptr;
    WriteFreed(Words().boardFreed, before);
    BoardList = next;
  }
}

void FreeBoardQuietly(Board* board) {
  DropSpatialIndex(board);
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
