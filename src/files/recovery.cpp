/*
 * Keeps copies of boards with unsaved changes in the recovery directory, each beside a .path file
 * that names the board's own file, and later lists and reopens them. The map `copies` ties a
 * board's serial to its copy and to the state that copy holds; keeping, dropping and opening all
 * go through it. Listing works from the directory instead: it loads each copy that has a known
 * original for a moment to count its contents, and removes those older than their file. An opened
 * copy is entered in the map again, so the board goes on using it.
 */
#include "files/recovery.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <unordered_map>

#include "files/cup_reader.h"
#include "files/cup_reader_detail.h"
#include "files/cup_writer.h"
#include "model/history.h"
#include "model/state.h"
#include "platform/recovery_store.h"
#include "platform/text_file.h"

namespace {

constexpr std::string_view kCopySuffix = ".CUP";
constexpr std::string_view kPathSuffix = ".path";

// What is known of a board's copy.
struct CopyState {
  std::string copy;        // the copy's full path
  std::uint64_t held = 0;  // the board's state that the copy holds
  bool written = false;    // the copy exists
};

// An entry outlives the removal of its copy: `written` turns false but the path stays, so the
// board's next copy gets the same name.
std::unordered_map<std::uint32_t, CopyState> copies;  // by board serial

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

// A file name as the full path that the copy's .path file records.
std::string AbsolutePath(const std::string& name) {
  // With /home/x as the current directory, "A.CUP" becomes "/home/x/A.CUP". Nothing is normalised,
  // and DropOldRecoveryCopiesOf compares these texts exactly, so both sides must be built here.
  if (!name.empty() && name[0] == '/') return name;
  return CurrentDirectory() + "/" + name;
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

void WriteCopyBeside(void* arg) { WriteCopy(*static_cast<const CopyJob*>(arg)); }

FileOutcome Failure(const std::string& what, int error) {
  return {false, "Nelze ulozit zalohu do " + what + ": " + FileErrorReason(error)};
}

}  // namespace

// With `beside` the write is offered to RunBeside first and made here if that declines. An ok
// outcome then means that the write was handed over, not that it has finished.
FileOutcome KeepRecoveryCopy(Board* board, bool beside) {
  const std::string dir = RecoveryDirectory();
  int error = 0;
  if (!EnsureRecoveryDirectory(dir, error))
    return Failure(dir.empty() ? "~/.local/state" : dir, error);
  CopyState& state = CopyOf(board, dir);
  const CopyJob job{board, state.copy, PathFileOf(state.copy), OriginalPath(board)};
  // Noted before the write, because the handed-over path returns at once and does not come back to
  // fill them in.
  state.held = BoardState(board);
  state.written = true;
  // The cast just fits the void* parameter; WriteCopyBeside turns it back into a const job.
  if (beside && RunBeside(WriteCopyBeside, const_cast<CopyJob*>(&job))) return {};
  error = WriteCopy(job);
  if (error != 0) {
    // Makes RecoveryCopyCurrent answer false, so this state does not pass for kept.
    state.written = false;
    return Failure(state.copy, error);
  }
  return {};
}

// Looks up with find, since operator[] would add an entry for a board that has no copy.
bool RecoveryCopyCurrent(const Board* board) {
  auto found = copies.find(board->serial);
  return found != copies.end() && found->second.written && found->second.held == BoardState(board);
}

void DropRecoveryCopyIfSaved(Board* board) {
  auto found = copies.find(board->serial);
  if (found == copies.end() || !found->second.written || BoardModified(board)) return;
  RemoveCopy(found->second.copy);
  found->second.written = false;
}

// Returns the lines to print: one for each copy kept, then the first failure, if there was one. A
// board without changes has its copy removed instead.
std::vector<std::string> KeepEveryRecoveryCopy() {
  std::vector<std::string> lines;
  std::string failure;
  CollectBeside(true);  // a copy still being written must not land after this one
  for (Board* b = BoardList; b != nullptr; b = b->next) {
    if (!BoardModified(b)) {
      DropRecoveryCopyIfSaved(b);
      continue;
    }
    // Written directly, so the outcome is known before a line claims that the changes were kept.
    const FileOutcome outcome = KeepRecoveryCopy(b, false);
    if (!outcome.ok) {
      if (failure.empty()) failure = "cuprex: " + outcome.message;
      continue;
    }
    lines.push_back("cuprex: unsaved changes of " + b->fileName.Str() + " kept in " +
                    copies[b->serial].copy);
  }
  if (!failure.empty()) lines.push_back(failure);  // once, however many boards
  return lines;
}

// Unlike KeepEveryRecoveryCopy, it does not wait for a copy being written beside, drops no copies
// and ignores failures.
void KeepEveryRecoveryCopyQuietly() {
  for (Board* b = BoardList; b != nullptr; b = b->next) {
    if (BoardModified(b)) KeepRecoveryCopy(b, false);
  }
}

// Forgets what is known of the copies; the files themselves stay on disk.
void ResetRecoveryCopies() { copies.clear(); }

// ---- listing and opening ------------------------------------------------------

namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
  // Strictly longer: a file named just ".CUP" is not taken for a copy.
  return text.size() > suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The first line of the path file, or "" when it cannot be read.
std::string ReadOriginal(const std::string& pathFile) {
  std::FILE* file = std::fopen(pathFile.c_str(), "rb");
  if (file == nullptr) return "";
  char line[4096];
  std::string original;
  if (std::fgets(line, sizeof line, file) != nullptr) original = line;
  std::fclose(file);
  while (!original.empty() && (original.back() == '\n' || original.back() == '\r')) {
    original.pop_back();
  }
  return original;
}

// Reads the copy into boards that are freed again, to count what it holds.
void CountCopy(RecoveryEntry& entry) {
  // A file that cannot be opened gives empty bytes and goes through the same load, whose result
  // sets the problem.
  const std::string bytes = [&] {
    std::FILE* file = std::fopen(entry.copy.c_str(), "rb");
    std::string all;
    if (file == nullptr) return all;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      all.append(buffer, n);
    std::fclose(file);
    return all;
  }();
  // New boards are put in front of the list, so those from its head up to this one came from the
  // copy.
  Board* const before = BoardList;
  const FileOutcome outcome = LoadBoardFromBytes(bytes.data(), bytes.size(), entry.copy);
  if (!outcome.ok) entry.problem = outcome.message;
  for (Board* b = BoardList; b != before && b != nullptr; b = b->next) {
    entry.points += b->pointCount;
    for (const Connection* c = b->connections; c != nullptr; c = c->next) ++entry.connections;
  }
  if (BoardList == before && entry.problem.empty()) entry.problem = "kopie neobsahuje zadny cuprex";
  // Must follow the counting, which walks the boards freed here.
  ReleaseBoardsBefore(before);
}

RecoveryEntry Examine(const std::string& dir, const std::string& name) {
  RecoveryEntry entry;
  entry.copy = dir + "/" + name;
  entry.time = FileModifiedTime(entry.copy);
  entry.original = ReadOriginal(PathFileOf(entry.copy));
  // Without the name there is nowhere to save the board back to, so the copy is listed as damaged
  // and not loaded.
  if (entry.original.empty()) {
    entry.problem = "chybi jmeno puvodniho souboru";
    return entry;
  }
  CountCopy(entry);
  return entry;
}

// A copy whose file was saved after it was written holds nothing newer.
bool SavedSince(const RecoveryEntry& entry) {
  // A copy with a problem is kept and listed, whatever the times say.
  if (!entry.problem.empty() || entry.original.empty()) return false;
  const std::int64_t saved = FileModifiedTime(entry.original);
  // A negative time does not count as a save, and equal times keep the copy: written at 100, it
  // goes if the file was saved at 101 but stays at 100.
  return saved >= 0 && saved > entry.time;
}

std::string Directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "/a/B.CUP" gives "/a"; "/B.CUP" gives "/", where the plain cut would leave an empty text.
  return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Called after a file was loaded from the chooser. It compares names and times without loading the
// copies, so damaged ones go too if they are older than the file.
void DropOldRecoveryCopiesOf(const std::string& fileName) {
  const std::string dir = RecoveryDirectory();
  const std::string original = AbsolutePath(fileName);
  const std::int64_t saved = FileModifiedTime(original);
  for (const std::string& name : DirectoryFiles(dir)) {
    if (!EndsWith(name, kCopySuffix)) continue;
    const std::string copy = dir + "/" + name;
    if (ReadOriginal(PathFileOf(copy)) != original || saved <= FileModifiedTime(copy)) continue;
    RemoveCopy(copy);
  }
}

std::vector<RecoveryEntry> ListRecoveryCopies() {
  const std::string dir = RecoveryDirectory();
  std::vector<RecoveryEntry> entries;
  for (const std::string& name : DirectoryFiles(dir)) {
    if (!EndsWith(name, kCopySuffix)) continue;
    // Comes before the age test, which needs the problem and the original found here. Each copy is
    // parsed whole, so listing takes time in proportion to their sizes.
    RecoveryEntry entry = Examine(dir, name);
    if (SavedSince(entry)) {
      RemoveCopy(entry.copy);
      continue;
    }
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const RecoveryEntry& a, const RecoveryEntry& b) {
    // Newest first; the path settles equal times, so the order does not depend on how the
    // directory lists its files.
    return a.time != b.time ? a.time > b.time : a.copy > b.copy;
  });
  return entries;
}

std::string RecoveryEntryLine(int number, const RecoveryEntry& entry) {
  // Stays "?" when the time is negative or cannot be converted.
  char when[32] = "?";
  const std::time_t t = static_cast<std::time_t>(entry.time);
  if (std::tm local{}; entry.time >= 0 && localtime_r(&t, &local) != nullptr) {
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  }
  std::string line = std::to_string(number) + "  " + when + "  " +
                     (entry.original.empty() ? entry.copy : entry.original) + "  ";
  if (!entry.problem.empty()) return line + "poskozena kopie: " + entry.problem;
  // Number 2 with no known time, 12 points and 7 connections reads "2  ?  /a/B.CUP  12 bodu, 7
  // spoju".
  return line + std::to_string(entry.points) + " bodu, " + std::to_string(entry.connections) +
         " spoju";
}

FileOutcome OpenRecoveryCopy(const RecoveryEntry& entry) {
  const std::string dir = Directory(entry.original);
  // The boards get just the base name below, which is resolved against the current directory when
  // they are saved.
  if (IsDirectory(dir)) ChangeDirectory(dir);
  Board* const before = BoardList;
  FileOutcome outcome = LoadBoardFile(entry.copy);
  // A load that failed but still brought in boards goes on, and its message is returned at the
  // end.
  if (BoardList == before) return outcome;
  for (Board* b = BoardList; b != before; b = b->next) {
    // Replaces the copy's own name, so that a save goes to the original file and not into the
    // recovery directory.
    b->fileName.Set(BaseName(entry.original));
    MarkBoardUnsaved(b);
  }
  // The board takes the copy over: its autosave writes it, saving removes it.
  CopyState& state = copies[currentBoard->serial];
  // With a path already set, CopyOf makes no new name, and later copies of this board replace the
  // opened one.
  state.copy = entry.copy;
  state.written = true;
  // Read after MarkBoardUnsaved, so that whatever the marking does to the state is included and
  // the copy counts as current.
  state.held = BoardState(currentBoard);
  return outcome;
}
