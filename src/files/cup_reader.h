#pragma once
// Loading a CUP file into new boards.

#include <string_view>

#include "files/file_outcome.h"

// Every CUPREX element of the file becomes a new board at the head of
// BoardList; the last one read becomes currentBoard with its first group as
// currentGroup. A file that cannot be opened or read loads nothing.
FileOutcome LoadBoardFile(std::string_view fileName);
