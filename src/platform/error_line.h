#pragma once
// Standard error, where the program speaks beside its report (standard
// output carries only the report).

#include <string_view>

// The text and a line end, written at once; a failure to write is ignored.
void WriteErrorLine(std::string_view text);
