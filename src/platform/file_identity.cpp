/*
 * Identifies a file by device and inode, and also by a path resolved name by name, which works for
 * a file not yet made. ResolvedPath keeps a queue of names still to visit and a finished prefix; a
 * symbolic link puts its target's names back at the front of the queue.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <vector>

#include "platform/path_name.h"

namespace {

// As the system counts the links of one path before it gives ELOOP.
constexpr int kMaxLinks = 40;

// The names between slashes, in order, before those already waiting.
void PushParts(std::deque<std::string>& parts, std::string_view path) {
  // Collected first and inserted as one block, since pushing each name to the front would reverse
  // them. Empty names are dropped: "/a//b/" gives a, b.
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) names.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  parts.insert(parts.begin(), names.begin(), names.end());
}

std::string CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
}

// The target of a symbolic link, or false when it is none.
bool LinkTarget(const std::string& path, std::string& target) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return false;
  std::vector<char> buffer(static_cast<std::size_t>(info.st_size) + 1 + PATH_MAX);
  const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
  if (length < 0) return false;
  target.assign(buffer.data(), static_cast<std::size_t>(length));
  return true;
}

}  // namespace

std::string ResolvedPath(std::string_view path) {
  std::deque<std::string> parts;
  std::string done;  // resolved so far; empty for the root
  if (!path.starts_with('/')) {
    const std::string here = CurrentDirectory();
    if (here.empty()) return "";
    // The path goes in first, so that the directory's names, pushed next, land ahead of it.
    PushParts(parts, path);
    PushParts(parts, here);
  } else {
    PushParts(parts, path);
  }
  int links = 0;
  while (!parts.empty()) {
    const std::string part = std::move(parts.front());
    parts.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      // "/a/b" becomes "/a", "/a" becomes empty, and the root stays the root.
      const std::size_t slash = done.rfind('/');
      done.erase(slash == std::string::npos ? 0 : slash);
      continue;
    }
    const std::string next = done + "/" + part;
    std::string target;
    // Past the limit a link is kept as an ordinary name, so a loop of links ends.
    if (links < kMaxLinks && LinkTarget(next, target)) {
      ++links;
      // A relative target continues from the link's own directory, which `done` still holds.
      if (target.starts_with('/')) done.clear();
      PushParts(parts, target);
      continue;
    }
    done = next;
  }
  return done.empty() ? "/" : done;
}

FileIdentity IdentifyFile(std::string_view path) {
  FileIdentity identity;
  struct stat info;
  const bool found =
      path == "-" ? fstat(STDOUT_FILENO, &info) == 0 : stat(std::string(path).c_str(), &info) == 0;
  if (found) {
    identity.exists = true;
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
  }
  if (path != "-") identity.resolved = ResolvedPath(path);
  return identity;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  if (a.exists && b.exists && a.device == b.device && a.inode == b.inode) return true;
  // Standard output and unresolvable paths have an empty `resolved`; two of those must not match.
  return !a.resolved.empty() && a.resolved == b.resolved;
}

bool NameIsFree(std::string_view path) {
  const std::string name(path);
  struct stat info;
  // lstat, so that a dangling link counts as taken; errors other than ENOENT, such as a denied
  // search, also answer false.
  if (lstat(name.c_str(), &info) == 0 || errno != ENOENT) return false;
  return stat(PathDirectory(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
