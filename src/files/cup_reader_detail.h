#pragma once
// Entry points of the reader for tests and the fuzzer.

#include <cstddef>
#include <string_view>

#include "files/file_outcome.h"
#include "model/records.h"

// Loads CUP text held in memory exactly as LoadBoardFile loads a file; the
// boards take fileName, messages name it.
FileOutcome LoadBoardFromBytes(const void* bytes, std::size_t size, std::string_view fileName);

// Frees, without the teardown log, the boards at the head of BoardList up to
// and not including `keep` (null, or a board of BoardList): the boards added
// since BoardList was `keep`. currentBoard and currentGroup become null when
// they belonged to a freed board.
void ReleaseBoardsBefore(Board* keep);

// The most memory that the stack of open elements held during the last
// load, in bytes (for the tests and benchmarks of deep nesting).
std::size_t LastLoadNestingBytes();
