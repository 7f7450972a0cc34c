#pragma once
// The save-as prompt on the message line.

#include <vector>

#include "files/file_outcome.h"
#include "model/records.h"
#include "platform/key_table.h"

// On Enter saves the board under the name typed and, when that worked, gives
// the board that fileName (and clears partlyLoaded); on Esc does nothing. The
// prompt starts from the whole present name; typing appends while the name is
// shorter than 12 characters.
FileOutcome SaveBoardAs(Board* board);
// The prompt's keys, in the order of the key help.
std::vector<KeyRowInfo> SaveAsKeyRows();
