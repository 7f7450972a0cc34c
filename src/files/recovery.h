#pragma once
// Recovery copies: a modified board is kept in a CUP file of its own in the
// recovery directory (platform/recovery_store.h), written as saves are, so
// that neither a quit nor a crash loses what was drawn. A copy is named by
// the run and the board's serial, so no two boards and no two editors share
// one; beside it a ".path" file holds the full path of the board's file.
// A copy belongs to its board: only this editor removes it, when that board
// is saved or ends unchanged, never because of its file or another board.

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_outcome.h"
#include "model/records.h"

// Brings the board's copy up to date. `beside`: in a process of its own, so
// the editor does not wait (the autosave; a copy that such a process still
// writes is left for the next time); else here (the end of the program). A
// failure says why in the outcome's message. Beside, the outcome covers
// only what happens here: the process's own result comes later, through
// TakeRecoveryFailure.
FileOutcome KeepRecoveryCopy(Board* board, bool beside);
// Whether the copy holds the board's present state, or a process is writing
// that state into it.
bool RecoveryCopyCurrent(const Board* board);
// A board that is no longer modified (saved, or undone back to its file)
// needs no copy: it goes (once no process writes it any more).
void DropRecoveryCopyIfSaved(Board* board);
// The copies written beside that have ended since the last call are taken
// in (and those no longer needed removed); the first of them that failed,
// with its reason. A failed copy is not current, so it is written again.
FileOutcome TakeRecoveryFailure();

// At the end of the program: the copies of every modified board, written
// here; one line for standard error each ("cuprex: neulozene zmeny NAME
// zachovany v PATH"), and, once, the first copy of the run that could not be
// written, the autosave's included. Names are escaped for a terminal.
std::vector<std::string> KeepEveryRecoveryCopy();
// The same when the program stops on a failure: nothing is said, since such a
// stop writes one line only.
void KeepEveryRecoveryCopyQuietly();
// Forgets every copy (tests that run the program again in one process).
void ResetRecoveryCopies();

// One copy, as `cuprex --recover` lists it.
struct RecoveryEntry {
  std::string copy;       // the copy's full path
  std::string original;   // the full path of the file it belongs to ("" when unknown)
  std::int64_t time = 0;  // when it was written (seconds since the epoch)
  std::uint32_t points = 0;
  std::uint32_t connections = 0;
  bool older = false;   // its file was saved after the copy was written
  std::string problem;  // why it cannot be opened; empty for a sound copy
};

// Every copy, newest first; damaged ones with the reason. Nothing is
// removed: a copy older than its file may still hold work that the file
// lacks (another editor saved it), so it is only marked.
std::vector<RecoveryEntry> ListRecoveryCopies();
// The listing's line of an entry (numbered from 1), escaped for a terminal.
std::string RecoveryEntryLine(int number, const RecoveryEntry& entry);
// Makes the directory of the copy's file the current one; when that
// directory is gone the current one stays. "" when the copy can be opened
// so, else why not (a path that names no file, a directory that cannot be
// entered): nothing is changed then.
std::string EnterDirectoryOfCopy(const RecoveryEntry& entry);
// Loads the copy into a new current board named like its file, marked
// modified; the board keeps the copy, so that saving it removes the copy.
FileOutcome OpenRecoveryCopy(const RecoveryEntry& entry);
