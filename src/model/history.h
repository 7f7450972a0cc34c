#pragma once
// The undo history of every board. A step is what the user did in one
// action; the model's own operations record every change they make to the
// board while a step is open on it, as copies of values (the history holds
// no live record). Undo and redo put the board back exactly: the same records
// in the same list order with the same field values, made and freed through
// the model's operations, so the accounted heap and the freeing log agree.
// The history is plain memory outside the accounted heap, and bounded.

#include <cstddef>
#include <cstdint>

#include "model/records.h"

// At least this many of the newest steps are kept, unless they hold more than
// kHistoryMaxBytes; the oldest go first.
inline constexpr std::size_t kHistoryMinSteps = 10000;
inline constexpr std::size_t kHistoryMaxBytes = 64u * 1024 * 1024;

// Opens a step on the board (closing one that is open); every change the
// model's operations make to the board is recorded in it until EndStep.
// Nothing for a null board.
void BeginStep(Board* board);
// The same, unless a step is already open on the board (a gesture that spans
// passes of the main loop, such as a drag, goes on in its step).
void ContinueStep(Board* board);
// Closes the open step, if any. A step that changed nothing is dropped; a new
// step drops the steps that could have been redone.
void EndStep();
// Takes back every change of the open step and closes it without a trace:
// the board is as it was at BeginStep, and what could be redone stays.
void AbandonStep();
// Whether a step is open on the board; on any board.
bool StepOpenOn(const Board* board);
bool AnyStepOpen();

// Undoes or redoes the board's last step; false (nothing changed) when there
// is none, or when the accounted heap could not hold what must come back.
// On the current board, currentGroup follows its group when the step makes
// it again; when the step frees it, the nearest enclosing group that stays
// becomes current, else the first top-level group.
bool UndoStep(Board* board);
bool RedoStep(Board* board);
bool CanUndo(const Board* board);
bool CanRedo(const Board* board);

// Whether the board differs from what was last loaded into it or saved from
// it; undoing back to that state makes it unmodified again.
bool BoardModified(const Board* board);
// The board now is what its file holds (after a successful save).
void MarkBoardSaved(Board* board);
// The board holds what its file does not (a recovery copy opened in its place).
void MarkBoardUnsaved(Board* board);
// Names the state the board is in: two equal numbers mean the same state.
std::uint64_t BoardState(const Board* board);

// Frees the board's history (the board goes).
void FreeBoardHistory(Board* board);

// For the consistency checks: false with a reason when the history and the
// board disagree (an id naming another record, a step still open elsewhere).
bool HistoryConsistent(const Board* board, const char** what);
// Steps and bytes held, for tests and benchmarks.
std::size_t HistorySteps(const Board* board);
std::size_t HistoryBytes(const Board* board);
