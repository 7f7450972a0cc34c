#pragma once
// The consistency of a board's records: what the rest of the editor relies on
// and no operation of the model may break. The sanitizer build checks every
// board after every pass, the fuzzer after every read.

#include "model/records.h"

// The first fault found in a board of BoardList, or null: its links in
// BoardList; its lists linked both ways, pointCount; both ends of every
// connection on the board and each point's refCount equal to the connection
// ends at it; the group tree's links; the groups of its points and outlines
// and the links of the outlines' vertices; the undo history
// (HistoryConsistent) and the spatial index (IndexFault).
const char* BoardFault(const Board* board);
