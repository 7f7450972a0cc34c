#pragma once
// The directory search of the file chooser.

#include <string>
#include <vector>

// Names of the regular, non-hidden files of the current directory that end in
// ".cup" in any case, whatever their length. A symbolic link counts as the
// file it points to.
//
// The names come in descending byte order: the chooser puts each name it gets
// at the head of its list, so the user sees them in ascending order. Nothing
// is returned when the directory cannot be read.
std::vector<std::string> FindBoardFiles();
