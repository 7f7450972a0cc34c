#pragma once
// Carrying out the changes of a step of the undo history, forwards (redo)
// or backwards (undo).

#include "model/history_data.h"

// The accounted heap needed to carry out the step in that direction.
std::int64_t StepHeapNeed(const Step& step, bool forwards);
void ApplyStep(Board* board, BoardHistory& history, const Step& step, bool forwards);
