#pragma once
// Saving a board as a CUP file.

#include <string>

#include "files/file_outcome.h"
#include "model/records.h"

// Writes the board to its fileName atomically (temporary file, sync, rename):
// a failed save leaves the old file as it was. Nothing happens for a null board.
FileOutcome SaveBoard(Board* board);
// The menu's plain save (U): SaveBoard, except that a board loaded only in
// part is not written over the file it came from, which holds more.
FileOutcome SaveBoardOverItsFile(Board* board);
// Writes the board to another file, atomically as a save, leaving the board
// itself as it was (its point numbers too); 0, or errno's value.
int WriteBoardCopy(Board* board, const std::string& path);
void RenumberPoints(Board* board);
// The coordinate form of the file: "-4.25000".
std::string FormatCoordinate(Float48 x);
