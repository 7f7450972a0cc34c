/*
 * A null file selects memory mode: flushing and committing then leave the text alone, so an
 * exporter appends and calls the same way for both.
 */
#include "export/text_output.h"

namespace {

constexpr std::size_t kFlushSize = 256 * 1024;

}  // namespace

bool BeginTextOutput(TextOutput& output, const std::string& path, std::string& reason) {
  output.file = std::make_unique<TextWriter>();
  output.text.clear();
  // The extra 4096 bytes let an append overshoot the flush size without reallocating.
  output.text.reserve(kFlushSize + 4096);
  if (BeginOutputWrite(*output.file, path)) return true;
  reason = FileErrorReason(output.file->error);
  return false;
}

void BeginMemoryOutput(TextOutput& output) {
  output.file.reset();
  output.text.clear();
}

void FlushTextOutput(TextOutput& output) {
  if (output.file == nullptr || output.text.size() < kFlushSize) return;
  TextWrite(*output.file, output.text);
  output.text.clear();
}

bool CommitTextOutput(TextOutput& output, std::string& reason) {
  if (output.file == nullptr) return true;
  // Flushing holds back anything under 262144 bytes, so the remainder must go out before the
  // commit.
  TextWrite(*output.file, output.text);
  output.text.clear();
  if (CommitTextWrite(*output.file)) return true;
  reason = FileErrorReason(output.file->error);
  return false;
}
