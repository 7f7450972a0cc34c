#pragma once
// The file chooser of the menu's load entry.

#include <vector>

#include "files/file_outcome.h"
#include "platform/key_table.h"

// Lists the CUP files of the current directory; Enter loads the highlighted
// one, Esc loads nothing.
FileOutcome ChooseBoardFile();
// The chooser's keys, in the order of the key help.
std::vector<KeyRowInfo> ChooserKeyRows();
