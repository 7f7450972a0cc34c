#include "platform/dir_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr std::size_t kMaxDosName = 12;

bool HasCupExtension(const char* name, std::size_t length) {
  if (length < 4) return false;
  const char* ext = name + length - 4;
  return ext[0] == '.' && (ext[1] | 0x20) == 'c' && (ext[2] | 0x20) == 'u' &&
         (ext[3] | 0x20) == 'p';
}

bool IsBoardFileName(const char* name) {
  std::size_t length = std::strlen(name);
  return name[0] != '.' && length <= kMaxDosName && HasCupExtension(name, length);
}

bool IsRegularFile(DIR* dir, const char* name) {
  struct stat info;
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
  std::sort(names.begin(), names.end(), std::greater<>());
  return names;
}
