#include "files/recovery.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <unordered_map>

#include "files/cup_reader.h"
#include "files/cup_reader_detail.h"
#include "files/cup_writer.h"
#include "files/printable_text.h"
#include "model/history.h"
#include "model/state.h"
#include "platform/path_name.h"
#include "platform/recovery_store.h"
#include "platform/text_file.h"
#include "platform/translation.h"

namespace {

constexpr std::string_view kCopySuffix = ".CUP";
constexpr std::string_view kPathSuffix = ".path";

// What is known of a board's copy.
struct CopyState {
  std::string copy;           // the copy's full path
  std::uint64_t held = 0;     // the board's state that the file holds
  bool written = false;       // the file exists
  long writer = 0;            // the process writing it now, 0 when none
  std::uint64_t writing = 0;  // the board's state that the process writes
  bool unwanted = false;      // the board needs it no more: it goes when the writer ends
};

std::unordered_map<std::uint32_t, CopyState> copies;  // by board serial
std::string firstFailure;  // the first copy of the run that could not be written ("": none)
std::string newFailure;    // the first copy written beside that failed since the last asking

std::string Hex(std::uint64_t value) {
  // Sixteen digits and the terminating zero.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

// Only the suffix's length is used, so the path must be known to end with it.
std::string WithoutSuffix(const std::string& path, std::string_view suffix) {
  return path.substr(0, path.size() - suffix.size());
}

// A file name as the full path that the copy's .path file records; the
// name alone when the current directory is unknown (gone), which the
// listing then shows and the opening refuses.
std::string AbsolutePath(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  const std::string dir = CurrentDirectory();
  return dir.empty() ? name : dir + "/" + name;
}

std::string OriginalPath(const Board* board) { return AbsolutePath(board->fileName.Str()); }

// The file beside a copy that names the board's file.
std::string PathFileOf(const std::string& copy) {
  return WithoutSuffix(copy, kCopySuffix) + std::string(kPathSuffix);
}

// The copy goes first: a stop between the two steps leaves a lone .path file, which the listing
// passes over, and not a copy without its name.
void RemoveCopy(const std::string& copy) {
  RemoveFile(copy);
  RemoveFile(PathFileOf(copy));
}

// The copy of a board, named when it is first needed.
CopyState& CopyOf(const Board* board, const std::string& dir) {
  // Creates the entry on first use. The reference stays valid when other boards are added, as an
  // unordered_map does not move its elements.
  CopyState& state = copies[board->serial];
  if (state.copy.empty()) {
    // A run identity of 42 and serial 3 give "000000000000002a-3.CUP".
    state.copy = dir + "/" + Hex(RunIdentity()) + "-" + std::to_string(board->serial) +
                 std::string(kCopySuffix);
  }
  return state;
}

struct CopyJob {
  Board* board;
  std::string copy;
  std::string pathFile;
  std::string original;
};

// The path file first: a copy never stands without the name of its file.
int WriteCopy(const CopyJob& job) {
  const int error = WriteFileAtomically(job.pathFile, job.original + "\n");
  return error != 0 ? error : WriteBoardCopy(job.board, job.copy);
}

int WriteCopyBeside(void* arg) { return WriteCopy(*static_cast<const CopyJob*>(arg)); }

FileOutcome Failure(const std::string& what, int error) {
  const std::string reason = error == kBesideEndedEarly ? std::string(Tr("zapis skoncil predcasne"))
                                                        : FileErrorReason(error);
  const std::string message = TrFill("Nelze ulozit zalohu do %s: %s", {what, reason});
  if (firstFailure.empty()) firstFailure = message;
  return {false, message};
}

// The copy that the process wrote, or failed to write.
void TakeEnd(const BesideEnd& end) {
  for (auto& [serial, state] : copies) {
    if (state.writer != end.id) continue;
    state.writer = 0;
    if (end.error == 0) {
      state.written = true;
      state.held = state.writing;
    } else if (const FileOutcome failed = Failure(state.copy, end.error); newFailure.empty()) {
      newFailure = failed.message;
    }
    if (state.unwanted) {
      RemoveCopy(state.copy);
      state.written = false;
      state.unwanted = false;
    }
    return;
  }
}

void TakeEnds() {
  CollectBeside(false);
  for (const BesideEnd& end : TakeBesideEnds()) TakeEnd(end);
}

// Every process writing a copy has ended and been taken in.
void WaitForWriters() {
  CollectBeside(true);
  TakeEnds();
}

}  // namespace

FileOutcome KeepRecoveryCopy(Board* board, bool beside) {
  TakeEnds();
  const std::string dir = RecoveryDirectory();
  int error = 0;
  if (!EnsureRecoveryDirectory(dir, error))
    return Failure(dir.empty() ? "~/.local/state" : dir, error);
  CopyState& state = CopyOf(board, dir);
  if (state.writer != 0) {
    // Two writers of one copy could land in either order.
    if (beside) return {};
    WaitForWriters();
  }
  const CopyJob job{board, state.copy, PathFileOf(state.copy), OriginalPath(board)};
  if (beside) {
    if (const long writer = RunBeside(WriteCopyBeside, const_cast<CopyJob*>(&job))) {
      state.writer = writer;
      state.writing = BoardState(board);
      return {};
    }
  }
  error = WriteCopy(job);
  if (error != 0) return Failure(state.copy, error);
  state.written = true;
  state.held = BoardState(board);
  return {};
}

bool RecoveryCopyCurrent(const Board* board) {
  auto found = copies.find(board->serial);
  if (found == copies.end()) return false;
  const CopyState& state = found->second;
  const std::uint64_t now = BoardState(board);
  return state.writer != 0 ? state.writing == now : state.written && state.held == now;
}

void DropRecoveryCopyIfSaved(Board* board) {
  auto found = copies.find(board->serial);
  if (found == copies.end() || BoardModified(board)) return;
  CopyState& state = found->second;
  if (state.writer != 0) {
    state.unwanted = true;
  } else if (state.written) {
    RemoveCopy(state.copy);
    state.written = false;
  }
}

FileOutcome TakeRecoveryFailure() {
  TakeEnds();
  if (newFailure.empty()) return {};
  FileOutcome failed{false, newFailure};
  newFailure.clear();
  return failed;
}

std::vector<std::string> KeepEveryRecoveryCopy() {
  std::vector<std::string> lines;
  WaitForWriters();  // a copy still being written must not land after this one
  for (Board* b = BoardList; b != nullptr; b = b->next) {
    if (!BoardModified(b)) {
      DropRecoveryCopyIfSaved(b);
      continue;
    }
    if (!KeepRecoveryCopy(b, false).ok) continue;
    lines.push_back(EscapeControlCharacters(TrFill("cuprex: neulozene zmeny %s zachovany v %s",
                                                   {b->fileName.View(), copies[b->serial].copy})));
  }
  // Once, however many boards and autosaves failed.
  if (!firstFailure.empty()) lines.push_back(EscapeControlCharacters("cuprex: " + firstFailure));
  return lines;
}

void KeepEveryRecoveryCopyQuietly() {
  CollectBeside(true);
  for (Board* b = BoardList; b != nullptr; b = b->next) {
    if (BoardModified(b)) KeepRecoveryCopy(b, false);
  }
}

void ResetRecoveryCopies() {
  CollectBeside(true);
  TakeBesideEnds();
  copies.clear();
  firstFailure.clear();
  newFailure.clear();
}

// ---- listing and opening ------------------------------------------------------

namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
  // Strictly longer: a file named just ".CUP" is not taken for a copy.
  return text.size() > suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The whole file; false when it cannot be opened or read to its end.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, n);
  const bool whole = std::ferror(file) == 0;
  std::fclose(file);
  return whole;
}

// The path that the path file holds, whatever its length or bytes (its one
// line end taken off), or "" when it cannot be read.
std::string ReadOriginal(const std::string& pathFile) {
  std::string original;
  if (!ReadWholeFile(pathFile, original)) return "";
  if (!original.empty() && original.back() == '\n') original.pop_back();
  return original;
}

// Reads the copy into boards that are freed again, to count what it holds.
void CountCopy(RecoveryEntry& entry) {
  std::string bytes;
  ReadWholeFile(entry.copy, bytes);
  Board* const before = BoardList;
  const FileOutcome outcome = LoadBoardFromBytes(bytes.data(), bytes.size(), entry.copy);
  if (!outcome.ok) entry.problem = outcome.message;
  for (Board* b = BoardList; b != before && b != nullptr; b = b->next) {
    entry.points += b->pointCount;
    for (const Connection* c = b->connections; c != nullptr; c = c->next) ++entry.connections;
  }
  if (BoardList == before && entry.problem.empty()) {
    entry.problem = Tr("kopie neobsahuje zadny cuprex");
  }
  ReleaseBoardsBefore(before);
}

// A copy whose file was saved after it was written.
bool SavedSince(const RecoveryEntry& entry) {
  const std::int64_t saved = FileModifiedTime(entry.original);
  return saved >= 0 && saved > entry.time;
}

RecoveryEntry Examine(const std::string& dir, const std::string& name) {
  RecoveryEntry entry;
  entry.copy = dir + "/" + name;
  entry.time = FileModifiedTime(entry.copy);
  entry.original = ReadOriginal(PathFileOf(entry.copy));
  if (entry.original.empty()) {
    entry.problem = Tr("chybi jmeno puvodniho souboru");
    return entry;
  }
  CountCopy(entry);
  entry.older = entry.problem.empty() && SavedSince(entry);
  return entry;
}

// A path that a board can be saved to again: absolute, naming a file, with
// a name the board's file name holds whole.
bool UsableOriginal(const std::string& original) {
  const std::string_view name = PathFileName(original);
  return !original.empty() && original[0] == '/' && original.find('\0') == std::string::npos &&
         !name.empty() && name != "." && name != ".." && name.size() <= sizeof(FileNameStr::text);
}

}  // namespace

std::vector<RecoveryEntry> ListRecoveryCopies() {
  const std::string dir = RecoveryDirectory();
  std::vector<RecoveryEntry> entries;
  for (const std::string& name : DirectoryFiles(dir)) {
    if (EndsWith(name, kCopySuffix)) entries.push_back(Examine(dir, name));
  }
  std::sort(entries.begin(), entries.end(), [](const RecoveryEntry& a, const RecoveryEntry& b) {
    return a.time != b.time ? a.time > b.time : a.copy > b.copy;
  });
  return entries;
}

std::string RecoveryEntryLine(int number, const RecoveryEntry& entry) {
  char when[32] = "?";
  const std::time_t t = static_cast<std::time_t>(entry.time);
  if (std::tm local{}; entry.time >= 0 && localtime_r(&t, &local) != nullptr) {
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  }
  std::string line = std::to_string(number) + "  " + when + "  " +
                     (entry.original.empty() ? entry.copy : entry.original) + "  ";
  if (!entry.problem.empty()) {
    return EscapeControlCharacters(line + TrFill("poskozena kopie: %s", {entry.problem}));
  }
  line += TrFill("%s bodu, %s spoju",
                 {std::to_string(entry.points), std::to_string(entry.connections)});
  if (entry.older) line += Tr("  (starsi nez soubor)");
  return EscapeControlCharacters(line);
}

std::string EnterDirectoryOfCopy(const RecoveryEntry& entry) {
  if (!UsableOriginal(entry.original)) {
    return TrFill("cestu k puvodnimu souboru nelze pouzit: %s", {entry.original});
  }
  const std::string dir = PathDirectory(entry.original);
  const int error = ChangeDirectory(dir);
  // A directory that is gone: the board is saved in the current one.
  if (error == 0 || error == ENOENT || error == ENOTDIR) return "";
  return TrFill("do adresare %s nelze vstoupit: %s", {dir, FileErrorReason(error)});
}

FileOutcome OpenRecoveryCopy(const RecoveryEntry& entry) {
  Board* const before = BoardList;
  FileOutcome outcome = LoadBoardFile(entry.copy);
  if (BoardList == before) return outcome;
  for (Board* b = BoardList; b != before; b = b->next) {
    b->fileName.Set(PathFileName(entry.original));
    MarkBoardUnsaved(b);
  }
  // The board takes the copy over: its autosave writes it, saving removes it.
  CopyState& state = copies[currentBoard->serial];
  state.copy = entry.copy;
  state.written = true;
  state.held = BoardState(currentBoard);
  return outcome;
}
