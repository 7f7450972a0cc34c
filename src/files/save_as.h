#pragma once
// The save-as prompt on the message line.

#include "files/file_outcome.h"
#include "model/records.h"

// On Enter saves the board under the name typed and, when that worked, gives
// the board that fileName (and clears partlyLoaded); on Esc does nothing. The
// prompt starts from the whole present name; typing appends while the name is
// shorter than 12 characters.
FileOutcome SaveBoardAs(Board* board);
