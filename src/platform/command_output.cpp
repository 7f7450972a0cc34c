/*
 * Sends complete messages to the standard descriptors through WriteAll and gives the caller what
 * it needs to choose an exit status.
 */
#include "platform/command_output.h"

#include <unistd.h>

#include <string>

#include "platform/text_file.h"
#include "platform/translation.h"

bool PrintToStandardOutput(std::string_view text) {
  int error = 0;
  if (WriteAll(STDOUT_FILENO, text.data(), text.size(), error)) return true;
  const std::string line =
      TrFill("cuprex: nelze zapsat na standardni vystup: %s", {FileErrorReason(error)}) + "\n";
  (void)WriteAll(STDERR_FILENO, line.data(), line.size(), error);
  return false;
}

int ReportUsageError(std::string_view problem) {
  const std::string lines =
      "cuprex: " + std::string(problem) + "\n" + std::string(Tr("Zkuste 'cuprex --help'")) + "\n";
  // A failed write changes nothing here: the status is 2 either way.
  int error = 0;
  (void)WriteAll(STDERR_FILENO, lines.data(), lines.size(), error);
  return 2;
}
