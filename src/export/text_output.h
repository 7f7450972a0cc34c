#pragma once
// Exported text built in memory and handed to the atomic file writer in
// large pieces.

#include <memory>
#include <string>

#include "platform/text_file.h"

struct TextOutput {
  std::unique_ptr<TextWriter> file;  // null: the text stays in memory (a member of a zip)
  std::string text;                  // not yet handed to the file
};

// Opens the output (a temporary file beside it, or the device itself:
// BeginOutputWrite); false with the reason.
bool BeginTextOutput(TextOutput& output, const std::string& path, std::string& reason);
// Keeps the text in memory instead.
void BeginMemoryOutput(TextOutput& output);
// Hands the text over once it has grown large.
void FlushTextOutput(TextOutput& output);
// Writes the rest, syncs and renames over the target; false with the reason,
// leaving the target as it was.
bool CommitTextOutput(TextOutput& output, std::string& reason);
