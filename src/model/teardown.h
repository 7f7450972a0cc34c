#pragma once
// Freeing of every board at exit, with its log on the text screen.

#include <string>

#include "model/records.h"

void DestroyAllBoards();
void DestroyConnections(Connection*& head);
void DestroyPoints(Point*& head);
void DestroyOutlines(Outline* outline);
void DestroyOutlineVertices(OutlineVertex*& head);
void DestroyGroups(Group*& head);

// Frees every board without writing a log (tests, the fuzzer).
void FreeAllBoardsQuietly();
// Frees one board and all its records without a log; the caller has taken it
// out of BoardList.
void FreeBoardQuietly(Board* board);

// A coordinate as the log writes it: " 1.5E+02", "-2.0E+01". PutLogCoordinate
// writes it at `out` (at most kLogCoordinateMax characters) and returns its end.
inline constexpr int kLogCoordinateMax = 9;
char* PutLogCoordinate(char* out, Float48 value);
std::string FormatLogCoordinate(Float48 value);
