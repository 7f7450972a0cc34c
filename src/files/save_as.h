#pragma once
// The save-as prompt on the message line.

#include "files/file_outcome.h"
#include "model/records.h"

// On Enter sets the board's fileName and saves it; on Esc does nothing.
FileOutcome SaveBoardAs(Board* board);
