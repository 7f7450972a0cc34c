#pragma once
// What a save or a load tells its caller.

#include <string>

struct FileOutcome {
  bool ok = true;
  // For the message line when !ok: Czech without diacritics, naming the file
  // and the system's reason.
  std::string message;
};
