/*
 * Cuts paths as plain text at the last slash, without asking the file system; the returned views
 * point into the caller's characters.
 */
#include "platform/path_name.h"

std::string PathDirectory(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

std::string_view PathFileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view PathWithoutExtension(std::string_view path) {
  const std::size_t nameStart = path.size() - PathFileName(path).size();
  const std::size_t dot = path.rfind('.');
  // For "a.b/c" the dot at 1 lies before nameStart 4, so nothing is cut.
  if (dot == std::string_view::npos || dot <= nameStart) return path;
  return path.substr(0, dot);
}
