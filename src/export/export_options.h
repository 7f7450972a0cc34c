#pragma once
// The command line of an export: its options, one row each (the option, the
// bit of what it sets, how it reads its value, its lines of the usage text),
// read with getopt_long, and the usage text made from them and the formats.

#include <string>
#include <vector>

#include "export/export_settings.h"
#include "platform/long_options.h"

enum class ParseResult : std::uint8_t { Ok, Help, UsageError };

// Parses the arguments that follow "--export", in any order: the format,
// the board file and the options. On a usage error `problem` says what is
// wrong, in one line.
ParseResult ParseExportArguments(int argc, char** argv, ExportOptions& options,
                                 std::string& problem);

// The export's options, for a command line that reads them beside its own;
// an OptionWord's option indexes this table.
const std::vector<LongOption>& ExportLongOptions();
// Takes the words of an export: the options (indexes into
// ExportLongOptions) and the operands, the format first unless it is given
// (--export=FORMAT), then the board file. False with the problem.
bool TakeExportWords(const std::vector<OptionWord>& words, const std::string& format,
                     ExportOptions& options, std::string& problem);

// The usage text of --export, for its --help and the program's.
std::string ExportUsageText();
