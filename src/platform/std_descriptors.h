#pragma once
// The standard descriptors at start-up.

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, so that
// the next file or socket the program opens (the window's connection to the
// display, a board file) never becomes standard input, output or error and
// the report or the bell is never written into it. Called first by both
// programs.
void OpenMissingStandardDescriptors();
