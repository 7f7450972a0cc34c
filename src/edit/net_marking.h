#pragma once
// Marking the net of a connection (the left button).

#include "model/records.h"

// netMark := 1 on every connection joined to the given one through shared
// point records (the connection itself included), 0 on all others; with a
// null connection every mark is cleared. Nothing for a null board.
void MarkNet(Board* board, Connection* connection);
