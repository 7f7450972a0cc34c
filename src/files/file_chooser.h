#pragma once
// The file chooser of the menu's load entry.

#include "files/file_outcome.h"

// Lists the CUP files of the current directory; Enter loads the highlighted
// one, Esc loads nothing.
FileOutcome ChooseBoardFile();
