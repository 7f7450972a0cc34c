#include "files/cup_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/cup_characters.h"
#include "files/cup_reader_detail.h"
#include "files/element_stack.h"
#include "files/load_progress.h"
#include "files/settings_reading.h"
#include "model/create.h"
#include "model/current_board.h"
#include "model/state.h"
#include "model/teardown.h"
#include "platform/decimal_parse.h"
#include "platform/heap.h"
#include "platform/state.h"
#include "platform/text_file.h"
#include "platform/translation.h"

namespace {

// ---- character classes -------------------------------------------------------

enum CharClassBit : std::uint8_t {
  kDelimiter = 1,   // ; < = >
  kStart = 2,       // a token begins here
  kText = 4,        // collected into a token's text
  kCoordinate = 8,  // - . 0..9
  kDigit = 16,      // 0..9
  kFileEnd = 32,    // 26, which ends a file
  kNotText = 64,    // not collected into a token's text
};

constexpr std::array<std::uint8_t, 256> MakeClassTable() {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    std::uint8_t bits = 0;
    const auto u = static_cast<unsigned char>(c);
    if (c == ';' || c == '<' || c == '=' || c == '>') bits |= kDelimiter;
    if (IsCupStartCharacter(u)) bits |= kStart;
    bits |= IsCupTextCharacter(u) ? kText : kNotText;
    if (c == '-' || c == '.' || (c >= '0' && c <= '9')) bits |= kCoordinate;
    if (c >= '0' && c <= '9') bits |= kDigit;
    if (c == kEndOfFileChar) bits |= kFileEnd;
    table[c] = bits;
  }
  return table;
}

constexpr std::array<std::uint8_t, 256> kClasses = MakeClassTable();

bool Is(unsigned char c, CharClassBit bit) { return (kClasses[c] & bit) != 0; }

// A class of TakeRun: the characters with the bit, or those without it.
struct RunClass {
  CharClassBit bit;
  bool member;
};
constexpr RunClass kNonDigits = {kDigit, false};
constexpr RunClass kCoordinates = {kCoordinate, true};
constexpr RunClass kNonCoordinates = {kCoordinate, false};

// ---- the load ----------------------------------------------------------------

enum class TokenKind : std::uint8_t {
  Empty = 0,
  EndOfFile = 1,
  Value = 2,
  Tag = 3,
  ElementEnd = 4
};

std::size_t lastNestingPeak = 0;  // LastLoadNestingBytes

constexpr std::size_t kMaxToken = 255;
constexpr std::size_t kMaxFileName = 255;
constexpr std::uint32_t kNumberCount = 65536;

struct LoadContext {
  std::string fileName;  // at most 255 characters; every board made takes it
  TextReader* file = nullptr;
  Board* openBoard = nullptr;      // made by the latest CUPREX start tag
  Group* openGroup = nullptr;      // innermost open SKUPINA
  Group* parentGroup = nullptr;    // parent of openGroup
  Outline* openOutline = nullptr;  // made by the latest OBRYS start tag
  NameStr* nameTarget = nullptr;   // name that a NAZEV value replaces
  unsigned char current = 0;       // the character read last
  char token[kMaxToken] = {};      // text of the token read last
  bool outOfMemory = false;        // reading stopped: the heap could not take a record
  std::size_t nestingPeak = 0;     // most bytes the stack of open elements held
  std::uint64_t openBoards = 0;    // CUPREX elements open now
  bool endedInsideBoard = false;   // the file ended with a CUPREX element open
  // Point numbers of openBoard: the point made first with each number, which
  // is what a walk of the point list for the last match finds. Points are
  // not deleted during a load, so the index stays exact.
  std::vector<Point*> pointByNumber;
  std::vector<std::uint16_t> numbersUsed;  // entries to clear for the next board
  SettingsReading settings;                // the VYROBA of openBoard, and what it marked
};

// A record may be made only while the accounted heap can hold it; otherwise
// the load stops where it is and keeps what it has read.
bool HeapAllows(LoadContext& ctx, int nominalSize) {
  if (!HeapCanTake(nominalSize)) ctx.outOfMemory = true;
  return !ctx.outOfMemory;
}

// ReadToken reads character by character as TextReadChar and TextAtEnd
// have it, but the runs in between (the characters before a token, and the
// text characters of one) are taken straight from the reader's buffer: in a
// run no character can end the token, and the end test of each looks only at
// the next, which the run already holds.

// The first index from `from` on, below `size`, whose class has none of the
// bits of `stop`; `size` when there is none.
std::size_t RunEnd(const unsigned char* data, std::size_t from, std::size_t size,
                   std::uint8_t stop) {
  while (from < size && (kClasses[data[from]] & stop) == 0) ++from;
  return from;
}

// Reads up to and including the first start character, or to the end.
unsigned char SkipToStart(TextReader& file) {
  for (;;) {
    if (file.pos < file.size) {
      // Neither a start character nor a 26 up to `stop`: all are read and
      // passed; a 26 ends the file after the character before it.
      const std::size_t stop = RunEnd(file.data, file.pos, file.size, kStart | kFileEnd);
      if (stop > file.pos && stop < file.size && file.data[stop] == kEndOfFileChar) {
        file.pos = stop;
        return file.data[stop - 1];
      }
      if (stop > file.pos + 1) file.pos = stop - 1;  // the last one is read below
    }
    const unsigned char ch = TextReadChar(file);
    if (Is(ch, kStart) || TextAtEnd(file)) return ch;
  }
}

// Collects the text characters from the current one `ch` up to a delimiter
// or the end of the file; returns the character it stopped at.
unsigned char CollectText(TextReader& file, unsigned char ch, char* collected,
                          std::size_t& length) {
  for (;;) {
    // The end test comes before the append: the file's last character never
    // joins a token.
    if (Is(ch, kDelimiter) || TextAtEnd(file)) return ch;
    if (Is(ch, kText) && length < kMaxToken) collected[length++] = static_cast<char>(ch);
    ch = file.data[file.pos++];  // not at the end: a byte is buffered
    // Every text character of the run but the last has one after it.
    const std::size_t start = file.pos - 1;
    const std::size_t stop = RunEnd(file.data, start, file.size, kNotText);
    if (stop > start + 1) {
      const std::size_t take = std::min(stop - 1 - start, kMaxToken - length);
      std::memcpy(collected + length, file.data + start, take);
      length += take;
      ch = file.data[stop - 1];
      file.pos = stop;
    }
  }
}

// `text` is the token's text in ctx.token, valid until the next token.
TokenKind ReadToken(LoadContext& ctx, std::string_view& text) {
  TextReader& file = *ctx.file;
  std::size_t length = 0;
  const unsigned char ch = CollectText(file, SkipToStart(file), ctx.token, length);
  ctx.current = ch;
  text = std::string_view(ctx.token, length);
  TokenKind kind = TokenKind::Empty;
  if (ch == ';' || ch == '<' || ch == '=') kind = TokenKind::Value;
  if (ch == '>') kind = TokenKind::Tag;
  if (text.empty()) kind = TokenKind::Empty;
  if (TextAtEnd(file)) kind = TokenKind::EndOfFile;
  return kind;
}

// The next run of the class in text. Positions are 0-based and wider than the
// 8 bits of a working text's index, so a run that reaches the 255th character
// cannot wrap the position around.
template <RunClass runClass>
std::string_view TakeRun(std::string_view text, std::size_t& position, std::size_t& length) {
  position += length;
  const char* const begin = text.data() + position;
  const char* const end = text.data() + text.size();
  const char* run = begin;
  while (run < end && Is(static_cast<unsigned char>(*run), runClass.bit) == runClass.member) ++run;
  length = static_cast<std::size_t>(run - begin);
  if (length == 0) return "0";
  return std::string_view(begin, length);
}

// Reads "-"?, digits, and "." and digits from `p` on, and returns where that
// form ends. A decimal of at most 19 significant digits and at most 22 after
// the point is its digits divided by a power of ten that a double holds
// exactly: one correctly rounded division, so `value` is what from_chars
// gives, and `exact` says so. Otherwise (no digit at all, too many) `exact`
// is false.
const char* ScanDecimal(const char* p, const char* end, double& value, bool& exact) {
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  const char* const digitsBegin = p;
  while (p < end && *p == '0') ++p;  // leading zeros are no significant digits
  const char* const first = p;
  std::uint64_t digits = 0;
  while (p < end && *p >= '0' && *p <= '9')
    digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
  const bool whole = p > digitsBegin;
  long significant = p - first;
  long decimals = 0;
  if (p < end && *p == '.') {
    const char* const fraction = ++p;
    while (p < end && *p >= '0' && *p <= '9') {
      digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
      significant += digits != 0 ? 1 : 0;
    }
    decimals = p - fraction;
  }
  exact = (whole || decimals > 0) && significant <= 19 && decimals <= 22 &&
          digits <= (std::uint64_t{1} << 53);
  if (exact) {
    value = static_cast<double>(digits) / kExactPowersOfTen[decimals];
    if (negative) value = -value;
  }
  return p;
}

// An optional "-", digits and at most one "."; anything else is 0. A run has
// at most 255 characters, so the value stays finite.
Float48 ParseCoordinate(std::string_view run) {
  double value = 0;
  bool exact = false;
  if (ScanDecimal(run.data(), run.data() + run.size(), value, exact) == run.data() + run.size() &&
      exact) {
    return value;
  }
  std::size_t i = run.empty() || run[0] != '-' ? 0 : 1;
  int digits = 0;
  int points = 0;
  for (; i < run.size(); ++i) {
    if (run[i] == '.') {
      ++points;
    } else if (run[i] >= '0' && run[i] <= '9') {
      ++digits;
    } else {
      return 0;
    }
  }
  if (digits == 0 || points > 1) return 0;
  return ParseFixedDecimal(run, value) ? value : 0;
}

// TakeRun of the coordinate characters and ParseCoordinate of the run in one
// go for the usual form; any other run goes the long way.
Float48 TakeCoordinate(std::string_view text, std::size_t& position, std::size_t& length) {
  position += length;
  const char* const begin = text.data() + position;
  const char* const end = text.data() + text.size();
  double value = 0;
  bool exact = false;
  const char* const stop = ScanDecimal(begin, end, value, exact);
  if (stop < end && Is(static_cast<unsigned char>(*stop), kCoordinate)) {
    length = 0;
    return ParseCoordinate(TakeRun<kCoordinates>(text, position, length));
  }
  length = static_cast<std::size_t>(stop - begin);
  if (length == 0) return 0;
  return exact ? value : ParseCoordinate(std::string_view(begin, length));
}

// TakeRun of the digits and ParseNumber of the run in one go: a point number
// of the file, or -1 above 65535 (outside what a file holds).
std::int32_t TakeNumber(std::string_view text, std::size_t& position, std::size_t& length) {
  position += length;
  const char* const begin = text.data() + position;
  const char* const end = text.data() + text.size();
  const char* p = begin;
  std::uint32_t value = 0;
  // Once above 65535 the value stops growing, so no run of digits can wrap it.
  for (unsigned digit = 0; p < end && (digit = static_cast<unsigned char>(*p) - '0') <= 9; ++p) {
    value = value > 65535 ? value : value * 10 + digit;
  }
  length = static_cast<std::size_t>(p - begin);
  return value > 65535 ? -1 : static_cast<std::int32_t>(value);
}

// "x,y" after whatever comes before each coordinate.
void TakeCoordinatePair(std::string_view text, std::size_t& position, std::size_t& length,
                        Float48& x, Float48& y) {
  TakeRun<kNonCoordinates>(text, position, length);
  x = TakeCoordinate(text, position, length);
  TakeRun<kNonCoordinates>(text, position, length);
  y = TakeCoordinate(text, position, length);
}

void ReadNameValue(LoadContext& ctx, std::string_view text) {
  if (ctx.nameTarget != nullptr) ctx.nameTarget->Set(text.substr(0, 64));
}

// A number above 65535 is outside the format; such a point is skipped.
void ReadPointValue(LoadContext& ctx, std::string_view text) {
  std::size_t position = 0;
  std::size_t length = 0;
  TakeRun<kNonCoordinates>(text, position, length);
  std::int32_t number = TakeNumber(text, position, length);
  Float48 x = 0;
  Float48 y = 0;
  TakeCoordinatePair(text, position, length, x, y);
  Board* board = ctx.openBoard;
  if (board == nullptr || number < 0 || board->pointCount >= kMaxPointsPerBoard) return;
  if (!HeapAllows(ctx, kPointSize)) return;
  Point* point = nullptr;
  NewPoint(point, board, ctx.openGroup, x, y, static_cast<std::uint16_t>(number));
  if (point == nullptr) return;
  // Grown as the numbers come (a file numbers its points 1, 2, 3 ...), so a
  // small file does not clear room for every number.
  auto& byNumber = ctx.pointByNumber;
  if (static_cast<std::size_t>(number) >= byNumber.size()) {
    byNumber.resize(
        std::min<std::size_t>(kNumberCount, std::max<std::size_t>(number + 1, 2 * byNumber.size())),
        nullptr);
  }
  if (ctx.pointByNumber[number] == nullptr) {
    ctx.pointByNumber[number] = point;
    ctx.numbersUsed.push_back(static_cast<std::uint16_t>(number));
  }
}

Point* PointNumbered(const LoadContext& ctx, std::int32_t number) {
  if (number < 0 || static_cast<std::size_t>(number) >= ctx.pointByNumber.size()) return nullptr;
  return ctx.pointByNumber[number];
}

// A number above 65535 names no point, so its connection is dropped like one
// whose number matches no point read before it.
void ReadConnectionValue(LoadContext& ctx, std::string_view text) {
  std::size_t position = 0;
  std::size_t length = 0;
  TakeRun<kNonDigits>(text, position, length);
  std::int32_t first = TakeNumber(text, position, length);
  TakeRun<kNonDigits>(text, position, length);
  std::int32_t second = TakeNumber(text, position, length);
  if (ctx.openBoard == nullptr) return;
  Point* pointA = PointNumbered(ctx, first);
  Point* pointB = PointNumbered(ctx, second);
  if (pointA == nullptr || pointB == nullptr || !HeapAllows(ctx, kConnectionSize)) return;
  Connection* connection = nullptr;
  NewConnection(connection, ctx.openBoard, pointA, pointB);
}

void ReadVertexValue(LoadContext& ctx, std::string_view text) {
  std::size_t position = 0;
  std::size_t length = 0;
  Float48 x = 0;
  Float48 y = 0;
  TakeCoordinatePair(text, position, length, x, y);
  if (ctx.openOutline == nullptr || !HeapAllows(ctx, kOutlineVertexSize)) return;
  OutlineVertex* vertex = nullptr;
  NewOutlineVertex(vertex, ctx.openOutline, x, y);
}

// A value directly inside a setting of the open VYROBA.
void ReadSettingOrPlace(LoadContext& ctx, std::string_view tag, std::string_view text) {
  if (tag != "OZNACENE") return ReadSettingValue(ctx.settings, tag, text);
  std::size_t position = 0;
  std::size_t length = 0;
  Float48 x = 0;
  Float48 y = 0;
  TakeCoordinatePair(text, position, length, x, y);
  ReadMarkedPlace(ctx.settings, x, y);
}

void DispatchValue(LoadContext& ctx, const ElementStack& open, std::string_view text) {
  const std::string_view tag = open.Top();
  if (ctx.settings.board != nullptr && open.Depth() == ctx.settings.depth + 1 &&
      IsSettingElement(tag)) {
    ReadSettingOrPlace(ctx, tag, text);
  }
  if (tag == "NAZEV") {
    ReadNameValue(ctx, text);
  } else if (tag == "BODY") {
    ReadPointValue(ctx, text);
  } else if (tag == "SPOJE") {
    ReadConnectionValue(ctx, text);
  } else if (tag == "OBRYS") {
    ReadVertexValue(ctx, text);
  }
}

void ForgetPointNumbers(LoadContext& ctx) {
  for (std::uint16_t number : ctx.numbersUsed) ctx.pointByNumber[number] = nullptr;
  ctx.numbersUsed.clear();
}

// What a start tag does before its content is read; `open` is still the
// element that encloses it.
void StartElement(LoadContext& ctx, std::string_view tag, const ElementStack& open) {
  if (tag == "VYROBA" && open.Top() == "CUPREX" && ctx.openBoard != nullptr &&
      ctx.settings.board == nullptr) {
    BeginSettings(ctx.settings, ctx.openBoard, open.Depth() + 1);
  } else if (tag == "CUPREX") {
    if (!HeapAllows(ctx, kBoardSize)) return;
    NewBoard(ctx.openBoard);
    ctx.openBoard->fileName.Set(ctx.fileName);
    ctx.openGroup = nullptr;
    ctx.parentGroup = nullptr;
    ctx.nameTarget = &ctx.openBoard->name;
    ForgetPointNumbers(ctx);
  } else if (tag == "SKUPINA") {
    if (ctx.openBoard != nullptr && !HeapAllows(ctx, kGroupSize)) return;
    ctx.parentGroup = ctx.openGroup;
    NewGroup(ctx.openGroup, ctx.openBoard, ctx.parentGroup);
    if (ctx.openGroup != nullptr) ctx.nameTarget = &ctx.openGroup->name;
  } else if (tag == "OBRYS") {
    if (ctx.openBoard != nullptr && !HeapAllows(ctx, kOutlineSize)) return;
    NewOutline(ctx.openOutline, ctx.openBoard, ctx.openGroup);
  }
}

// What the enclosing element does once an element has ended.
void EndElement(LoadContext& ctx, std::string_view tag) {
  if (tag != "SKUPINA") return;
  ctx.openGroup = ctx.parentGroup;
  if (ctx.parentGroup != nullptr) ctx.parentGroup = ctx.parentGroup->parent;
}

// Leaves the innermost element; the enclosing one (there is none for the top
// level) does what follows the end of a SKUPINA.
void CloseElement(LoadContext& ctx, ElementStack& open) {
  if (ctx.settings.board != nullptr && open.Depth() == ctx.settings.depth)
    EndSettings(ctx.settings);
  if (open.Top() == "CUPREX") --ctx.openBoards;
  if (open.Enclosed()) EndElement(ctx, open.Top());
  open.Pop();
}

// Whether a tag text is the end tag of the element: "/" and its name, cut to
// a token's 255 characters as the text of the end tag is.
bool IsEndTagOf(std::string_view text, std::string_view tag) {
  std::string_view expected = tag.substr(0, kMaxToken - 1);
  return text.size() == expected.size() + 1 && text[0] == '/' && text.substr(1) == expected;
}

// Reads the elements of the file from the top level (empty name) on. Each
// open element is an entry of the stack instead of an activation, so no
// nesting in a file can exhaust the call stack. The top level ends at the end
// of the file or at a tag "/" alone.
void ParseElement(LoadContext& ctx) {
  ElementStack open;
  std::string_view text;
  while (!open.Empty() && !ctx.outOfMemory) {
    TokenKind kind = ReadToken(ctx, text);
    if (kind == TokenKind::EndOfFile) break;
    if (kind == TokenKind::Value) DispatchValue(ctx, open, text);
    if (kind == TokenKind::Tag && IsEndTagOf(text, open.Top())) kind = TokenKind::ElementEnd;
    if (kind == TokenKind::ElementEnd) {
      CloseElement(ctx, open);
    } else if (kind == TokenKind::Tag) {
      StartElement(ctx, text, open);
      if (!ctx.outOfMemory) open.Push(text);
      if (!ctx.outOfMemory && text == "CUPREX") ++ctx.openBoards;
      ctx.nestingPeak = std::max(ctx.nestingPeak, open.BytesHeld());
    }
  }
  // The end of the file ends every open element.
  ctx.endedInsideBoard = ctx.openBoards > 0;
  while (!open.Empty()) CloseElement(ctx, open);
}

FileOutcome ReadFailure(std::string_view fileName, int error) {
  return {false, TrFill("Nelze nacist soubor %s: %s", {fileName, FileErrorReason(error)})};
}

// Every board of a load that stopped early holds less than its file: none
// of them may be written over that file without the user naming it.
void MarkPartlyLoaded(Board* before) {
  for (Board* b = BoardList; b != nullptr && b != before; b = b->next) b->partlyLoaded = true;
}

// A file that ends inside a board lost its end, and with it perhaps more.
void MarkCutShort(Board* before) {
  for (Board* b = BoardList; b != nullptr && b != before; b = b->next) b->cutShort = true;
}

// Reads the open stream into new boards. A read failure or a cancel takes
// back every board of this load, so the load either happens or leaves memory
// as it was.
FileOutcome LoadFromReader(TextReader& file, std::string_view fileName) {
  LoadContext ctx;
  ctx.fileName.assign(fileName.substr(0, kMaxFileName));
  ctx.file = &file;
  Board* before = BoardList;
  ParseElement(ctx);
  lastNestingPeak = ctx.nestingPeak;
  const int error = file.error;
  const bool cancelled = file.cancelled;
  CloseTextReader(file);
  if (error != 0 || cancelled) {
    ReleaseBoardsBefore(before);
    if (cancelled) return {false, TrFill("Nacitani souboru %s bylo preruseno", {fileName})};
    return ReadFailure(fileName, error);
  }
  MarkReadPads(ctx.settings);
  if (ctx.settings.refused) {
    notice = TrFill("Soubor %s: nastaveni vyroby mimo rozsah, plati vychozi", {fileName});
  }
  SelectBoard(ctx.openBoard);
  if (ctx.endedInsideBoard) MarkCutShort(before);
  if (ctx.outOfMemory) {
    MarkPartlyLoaded(before);
    return {false, TrFill("Soubor %s nacten jen zcasti: nedostatek pameti", {fileName})};
  }
  return {};
}

}  // namespace

FileOutcome LoadBoardFile(std::string_view fileName) {
  auto file = std::make_unique<TextReader>();
  if (!OpenTextReader(*file, fileName)) return ReadFailure(fileName, file->error);
  LoadProgress progress;
  FollowLoadProgress(*file, progress, fileName);
  return LoadFromReader(*file, fileName);
}

std::size_t LastLoadNestingBytes() { return lastNestingPeak; }

FileOutcome LoadBoardFromBytes(const void* bytes, std::size_t size, std::string_view fileName) {
  auto file = std::make_unique<TextReader>();
  OpenTextBytes(*file, bytes, size);
  return LoadFromReader(*file, fileName);
}

void ReleaseBoardsBefore(Board* keep) {
  while (BoardList != nullptr && BoardList != keep) {
    Board* board = BoardList;
    BoardList = board->next;
    if (BoardList != nullptr) BoardList->prev = nullptr;
    if (currentBoard == board) SelectBoard(nullptr);
    if (currentGroup != nullptr && currentGroup->board == board) currentGroup = nullptr;
    FreeBoardQuietly(board);
  }
}
