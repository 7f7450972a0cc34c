#pragma once
// The directory the editor works in: where the chooser lists, loads and saves.

#include <string>

// For a board named on the command line: makes its directory the current
// one and returns its name there ("boards/a.cup" gives "a.cup" in boards).
// A path without a directory, or one whose directory cannot be entered,
// comes back as it was with nothing changed: loading it then says why.
std::string EnterDirectoryOf(const std::string& path);
