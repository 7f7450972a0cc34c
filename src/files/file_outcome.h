#pragma once
// What a save or a load tells its caller.

#include <string>

struct FileOutcome {
  bool ok = true;
  // For the message line when !ok, naming the file and the system's reason
  // (in the language asked for). Success says nothing here: what a step has
  // to say beyond the specified program goes to `notice` (platform/state.h).
  std::string message;
};
