#pragma once
// Which file a path names, so that two paths are told to be one file however
// they are spelled: through symbolic links, hard links, "." and "..".

#include <cstdint>
#include <string>
#include <string_view>

struct FileIdentity {
  bool exists = false;  // something is there (links followed): device and inode hold
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::string resolved;  // absolute, links resolved; empty when it cannot be worked out
};

// "-" stands for standard output.
FileIdentity IdentifyFile(std::string_view path);
// The same inode, or the same resolved path (for files not yet made).
bool SameFile(const FileIdentity& a, const FileIdentity& b);

// The absolute path with every symbolic link, "." and ".." resolved; a part
// that does not exist is kept as written. Empty when the current directory
// cannot be named.
std::string ResolvedPath(std::string_view path);

// Nothing has the name, not even a link, and the directory it names exists:
// a file can be made there (cuprex NEW.CUP).
bool NameIsFree(std::string_view path);
