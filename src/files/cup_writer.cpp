#include "files/cup_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/decimal_text.h"
#include "model/fab_settings.h"
#include "model/history.h"
#include "model/pads.h"
#include "platform/text_file.h"
#include "platform/translation.h"

namespace {

// The indentation is a working text of 255 characters, so it stops growing
// there: without the cap, a tree 200,000 groups deep would need some 100 GB
// of spaces. The reader gives indentation no meaning.
constexpr std::size_t kMaxIndent = 255;
const std::string kSpaces(kMaxIndent, ' ');

std::string_view Deeper(std::string_view indent) {
  return std::string_view(kSpaces).substr(0, std::min(indent.size() + 1, kMaxIndent));
}

void AppendUnsigned(std::string& out, std::uint64_t value) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void WriteLine(TextWriter& file, std::string_view indent, std::string_view text) {
  TextWrite(file, indent);
  TextWrite(file, text);
  TextWriteLineEnd(file);
}

// The points and the outlines of every group, each in list order, sorted out
// in one pass over each list, so that writing a group costs only its own
// records instead of a walk over the whole board.
template <typename Record>
struct ByGroup {
  std::vector<std::uint32_t> start;  // slot s holds records[start[s] .. start[s + 1])
  std::vector<const Record*> records;

  std::pair<const Record* const*, const Record* const*> Of(std::uint32_t slot) const {
    return {records.data() + start[slot], records.data() + start[slot + 1]};
  }
};

struct GroupContents {
  // Groups of the board's tree; null (no group) has slot kNoGroup.
  std::unordered_map<const Group*, std::uint32_t> slot;
  ByGroup<Point> points;
  ByGroup<Outline> outlines;
};

constexpr std::uint32_t kNoGroup = 0;

// Every group of the tree gets a slot; no recursion, trees from files can be
// very deep.
void NumberGroups(GroupContents& contents, const Group* first) {
  contents.slot.emplace(nullptr, kNoGroup);
  std::vector<const Group*> pending;
  if (first != nullptr) pending.push_back(first);
  while (!pending.empty()) {
    const Group* g = pending.back();
    pending.pop_back();
    for (; g != nullptr; g = g->next) {
      contents.slot.emplace(g, static_cast<std::uint32_t>(contents.slot.size()));
      if (g->children != nullptr) pending.push_back(g->children);
    }
  }
}

template <typename Record>
void SortByGroup(ByGroup<Record>& out, const Record* head,
                 const std::unordered_map<const Group*, std::uint32_t>& slot) {
  std::vector<std::uint32_t> slotOf;  // per record in list order; UINT32_MAX: not written
  out.start.assign(slot.size() + 1, 0);
  for (const Record* r = head; r != nullptr; r = r->next) {
    auto found = slot.find(r->group);
    std::uint32_t s = found != slot.end() ? found->second : UINT32_MAX;
    slotOf.push_back(s);
    if (s != UINT32_MAX) ++out.start[s + 1];
  }
  for (std::size_t s = 1; s < out.start.size(); ++s) out.start[s] += out.start[s - 1];
  out.records.resize(out.start.back());
  std::vector<std::uint32_t> fill(out.start.begin(), out.start.end() - 1);
  std::size_t i = 0;
  for (const Record* r = head; r != nullptr; r = r->next, ++i) {
    if (slotOf[i] != UINT32_MAX) out.records[fill[slotOf[i]]++] = r;
  }
}

void SortBoardByGroup(GroupContents& contents, const Board& board) {
  NumberGroups(contents, board.groups);
  SortByGroup(contents.points, board.points, contents.slot);
  SortByGroup(contents.outlines, board.outlines, contents.slot);
}

void WriteNameElement(TextWriter& file, std::string_view name, std::string_view indent) {
  TextWrite(file, indent);
  TextWrite(file, "<NAZEV>");
  TextWrite(file, name.substr(0, 64));
  TextWrite(file, "</NAZEV>");
  TextWriteLineEnd(file);
}

// "x,y;": a place as the points, outlines and marked pads write it.
void AppendPosition(std::string& line, Float48 x, Float48 y) {
  line += FormatCoordinate(x);
  line += ',';
  line += FormatCoordinate(y);
  line += ';';
}

void WritePoints(TextWriter& file, const GroupContents& contents, const Group* group,
                 std::string_view indent) {
  WriteLine(file, indent, "<BODY>");
  std::string line;
  auto [first, last] = contents.points.Of(contents.slot.at(group));
  for (const Point* const* p = first; p != last && file.error == 0; ++p) {
    line.assign(indent);
    line += ' ';
    AppendUnsigned(line, (*p)->number);
    line += ':';
    AppendPosition(line, (*p)->x, (*p)->y);
    TextWrite(file, line);
    TextWriteLineEnd(file);
  }
  WriteLine(file, indent, "</BODY>");
}

void WriteOutline(TextWriter& file, const OutlineVertex* vertex, std::string_view indent) {
  WriteLine(file, indent, "<OBRYS>");
  std::string value;
  for (; vertex != nullptr && file.error == 0; vertex = vertex->next) {
    value.assign(indent);
    AppendPosition(value, vertex->x, vertex->y);
    TextWrite(file, value);
    if (vertex->next == nullptr) TextWriteLineEnd(file);
  }
  WriteLine(file, indent, "</OBRYS>");
}

void WriteOutlines(TextWriter& file, const GroupContents& contents, const Group* group,
                   std::string_view indent) {
  auto [first, last] = contents.outlines.Of(contents.slot.at(group));
  for (const Outline* const* o = first; o != last && file.error == 0; ++o) {
    WriteOutline(file, (*o)->vertices, Deeper(indent));
  }
}

// One SKUPINA element per group of the sibling list, children inside their
// parent. Iterative: the stack holds the groups whose end tag is still due.
void WriteGroups(TextWriter& file, const GroupContents& contents, const Group* group,
                 std::string_view indent) {
  struct Open {
    const Group* group;
    std::string_view indent;
  };
  std::vector<Open> open;
  for (;;) {
    if (file.error != 0) return;
    if (group != nullptr) {
      WriteLine(file, indent, "<SKUPINA>");
      std::string_view inner = Deeper(indent);
      WriteNameElement(file, group->name.View(), inner);
      WritePoints(file, contents, group, inner);
      WriteOutlines(file, contents, group, inner);
      open.push_back({group, indent});
      group = group->children;
      indent = inner;
      continue;
    }
    if (open.empty()) return;
    Open done = open.back();
    open.pop_back();
    WriteLine(file, done.indent, "</SKUPINA>");
    group = done.group->next;
    indent = done.indent;
  }
}

std::uint16_t NumberOf(const Point* point) { return point != nullptr ? point->number : 0; }

void WriteConnections(TextWriter& file, const Board& board, std::string_view indent) {
  WriteLine(file, indent, "<SPOJE>");
  std::string line;
  for (const Connection* c = board.connections; c != nullptr && file.error == 0; c = c->next) {
    line.assign(indent);
    line += ' ';
    AppendUnsigned(line, NumberOf(c->pointA));
    line += ':';
    AppendUnsigned(line, NumberOf(c->pointB));
    line += ';';
    TextWrite(file, line);
    TextWriteLineEnd(file);
  }
  WriteLine(file, indent, "</SPOJE>");
}

FileOutcome SaveFailure(std::string_view fileName, int error) {
  return {false, TrFill("Nelze ulozit soubor %s: %s", {fileName, FileErrorReason(error)})};
}

std::vector<std::uint16_t> PointNumbers(const Board& board) {
  std::vector<std::uint16_t> numbers;
  for (const Point* p = board.points; p != nullptr; p = p->next) numbers.push_back(p->number);
  return numbers;
}

void RestorePointNumbers(Board& board, const std::vector<std::uint16_t>& numbers) {
  std::size_t i = 0;
  for (Point* p = board.points; p != nullptr; p = p->next) p->number = numbers[i++];
}

template <typename Record>
bool HasAny(const ByGroup<Record>& byGroup, std::uint32_t slot) {
  return byGroup.start[slot + 1] > byGroup.start[slot];
}

// Points and outlines of no group stand directly in CUPREX, where the reader
// gives them no group; only boards that have such records get them, so the
// file of any other board is the same as ever.
void WriteGrouplessRecords(TextWriter& file, const GroupContents& contents,
                           std::string_view indent) {
  if (HasAny(contents.points, kNoGroup)) WritePoints(file, contents, nullptr, indent);
  if (HasAny(contents.outlines, kNoGroup)) WriteOutlines(file, contents, nullptr, indent);
}

// The marked pads by their places, in the order of the points list.
void WriteMarkedPads(TextWriter& file, const Board& board, std::string_view indent) {
  WriteLine(file, indent, "<OZNACENE>");
  std::string line;
  for (const Point* p = board.points; p != nullptr && file.error == 0; p = p->next) {
    if (!p->markedPad) continue;
    line.assign(Deeper(indent));
    AppendPosition(line, p->x, p->y);
    TextWrite(file, line);
    TextWriteLineEnd(file);
  }
  WriteLine(file, indent, "</OZNACENE>");
}

// How the board is made, every setting in its order (the marked pads after
// PLOSKY); only for a board that has a setting of its own or a marked pad,
// so that any other board's file is the same as ever.
void WriteFabSettings(TextWriter& file, const Board& board, std::string_view indent) {
  const bool marked = HasMarkedPads(board);
  if (!marked && FabSettingsAreDefault(board.fab)) return;
  WriteLine(file, indent, "<VYROBA>");
  const std::string_view inner = Deeper(indent);
  std::string line;
  for (std::size_t i = 0; i < kFabSettingCount; ++i) {
    const auto setting = static_cast<FabSetting>(i);
    const std::string_view element = FabSettingElement(setting);
    line.assign(inner);
    line.append("<").append(element).append(">");
    line += FabSettingText(board.fab, setting);
    line.append("</").append(element).append(">");
    WriteLine(file, "", line);
    // The marked pads stand right after the rule that names them.
    if (setting == FabSetting::Pads && marked) WriteMarkedPads(file, board, inner);
  }
  WriteLine(file, indent, "</VYROBA>");
}

// Writes the whole board into the open file.
void WriteBoard(TextWriter& file, const Board& board) {
  GroupContents contents;
  SortBoardByGroup(contents, board);
  const std::string_view indent = Deeper("");
  WriteLine(file, "", "<CUPREX>");
  WriteNameElement(file, board.name.View(), indent);
  WriteFabSettings(file, board, indent);
  WriteGrouplessRecords(file, contents, indent);
  WriteGroups(file, contents, board.groups, indent);
  WriteConnections(file, board, indent);
  WriteLine(file, "", "</CUPREX>");
}

// Numbers the points, writes the file atomically; the old numbers come back
// when the write fails or when `keepNumbers` asks for it. 0, or errno's value.
int WriteBoardFile(Board& board, const std::string& path, bool keepNumbers) {
  const std::vector<std::uint16_t> oldNumbers = PointNumbers(board);
  RenumberPoints(&board);
  auto file = std::make_unique<TextWriter>();
  bool written = false;
  if (BeginTextWrite(*file, path)) {
    WriteBoard(*file, board);
    written = CommitTextWrite(*file);
  }
  if (!written || keepNumbers) RestorePointNumbers(board, oldNumbers);
  return written ? 0 : file->error;
}

}  // namespace

// A failed save leaves the board as it was, point numbers included.
FileOutcome SaveBoard(Board* board) {
  if (board == nullptr) return {};
  const std::string fileName = board->fileName.Str();
  const int error = WriteBoardFile(*board, fileName, false);
  if (error != 0) return SaveFailure(fileName, error);
  MarkBoardSaved(board);
  board->cutShort = false;  // its file is whole now
  return {};
}

int WriteBoardCopy(Board* board, const std::string& path) {
  return WriteBoardFile(*board, path, true);
}

FileOutcome SaveBoardOverItsFile(Board* board) {
  if (board == nullptr || !board->partlyLoaded) return SaveBoard(board);
  return {false, TrFill("Soubor %s byl nacten jen zcasti: ulozte ho pod jinym jmenem (A)",
                        {board->fileName.View()})};
}

void RenumberPoints(Board* board) {
  if (board == nullptr) return;
  std::uint16_t number = 1;
  for (Point* p = board->points; p != nullptr; p = p->next) p->number = number++;
}

// A value that is not finite has no coordinate form; it is written as 0.
std::string FormatCoordinate(Float48 x) {
  if (!std::isfinite(x)) return "0.00000";
  char text[kFixedTextSize];
  return std::string(text, FormatFixed(text, x, 5, Rounding::ScaledProduct));
}
