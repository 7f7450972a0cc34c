/*
 * Lists the current directory's board files by testing each entry's name, then its type, and
 * sorting what passes.
 */
#include "platform/dir_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/ascii_text.h"

namespace {

// A board keeps the name it was loaded from; longer ones could not be saved.
constexpr std::size_t kMaxName = 255;

bool IsBoardFileName(std::string_view name) {
  // Directory entries are never empty, so name[0] exists; ".cup" alone counts as hidden.
  return name[0] != '.' && name.size() <= kMaxName && EndsWithNoCase(name, ".cup");
}

bool IsRegularFile(DIR* dir, const char* name) {
  struct stat info;
  // Flags of 0 make fstatat follow links; a dangling link fails here and is skipped.
  return fstatat(dirfd(dir), name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> FindBoardFiles() {
  std::vector<std::string> names;
  DIR* dir = opendir(".");
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    if (IsBoardFileName(entry->d_name) && IsRegularFile(dir, entry->d_name)) {
      names.emplace_back(entry->d_name);
    }
  }
  closedir(dir);
  // Descending: "b.cup" comes before "a.cup".
  std::sort(names.begin(), names.end(), std::greater<>());
  return names;
}
