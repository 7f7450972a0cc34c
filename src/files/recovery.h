#pragma once
// Recovery copies: a modified board is kept in a CUP file of its own in the
// recovery directory (platform/recovery_store.h), written as saves are, so
// that neither a quit nor a crash loses what was drawn. A copy is named by
// the run and the board's serial, so no two boards and no two editors share
// one; beside it a ".path" file holds the full path of the board's file.

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_outcome.h"
#include "model/records.h"

// Brings the board's copy up to date. `beside`: in a process of its own, so
// the editor does not wait (the autosave); else here (the end of the
// program). A failure says why in the outcome's message.
FileOutcome KeepRecoveryCopy(Board* board, bool beside);
// Whether the copy holds the board's present state.
bool RecoveryCopyCurrent(const Board* board);
// A board that is no longer modified (saved, or undone back to its file)
// needs no copy: it goes.
void DropRecoveryCopyIfSaved(Board* board);

// At the end of the program: the copies of every modified board, written
// here; one line for standard error each ("cuprex: unsaved changes of NAME
// kept in PATH"), and the failures.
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
  std::string problem;  // why it cannot be opened; empty for a sound copy
};

// After a load of the file: its copies that the file has been saved over
// since they were written hold nothing newer, and go. Newer ones stay.
void DropOldRecoveryCopiesOf(const std::string& fileName);

// Every copy, newest first. Copies whose file has been saved since they were
// written are old: they are removed and not listed. Damaged ones are listed
// with the reason and never removed.
std::vector<RecoveryEntry> ListRecoveryCopies();
// The listing's line of an entry (numbered from 1).
std::string RecoveryEntryLine(int number, const RecoveryEntry& entry);
// Loads the copy into a new current board named like its file, in that
// file's directory (the current one when it is gone), marked modified; the
// board keeps the copy, so that saving it removes the copy.
FileOutcome OpenRecoveryCopy(const RecoveryEntry& entry);
