/*
 * Changes the whole process's current directory, so relative paths used afterwards resolve from
 * there.
 */
#include "platform/work_dir.h"

#include <unistd.h>

#include "platform/path_name.h"

std::string EnterDirectoryOf(const std::string& path) {
  const std::string_view name = PathFileName(path);
  if (name.size() == path.size() || name.empty()) return path;
  if (chdir(PathDirectory(path).c_str()) != 0) return path;
  return std::string(name);
}
