/*
 * Splits a path at its last slash and moves the whole process into the directory.
 */
#include "platform/work_dir.h"

#include <unistd.h>

std::string EnterDirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash + 1 == path.size()) return path;
  // In "/a.cup" nothing precedes the slash, so root is named explicitly.
  const std::string directory = slash == 0 ? "/" : path.substr(0, slash);
  if (chdir(directory.c_str()) != 0) return path;
  return path.substr(slash + 1);
}
