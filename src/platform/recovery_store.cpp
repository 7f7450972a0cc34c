/*
 * Wraps the system calls that recovery copies need: it derives and makes their directory, lists,
 * dates and removes files, and runs a job in a forked copy of the process. The file functions keep
 * no state and report failure through what they return. RunBeside and CollectBeside share one
 * counter: the first raises it for each child, the second reaps children and lowers it.
 */
#include "platform/recovery_store.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#ifndef __wasi__
#include <sys/wait.h>
#endif
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/fatal.h"

namespace {

[[maybe_unused]] int besideRunning = 0;  // processes started by RunBeside not yet collected

// mkdir -p with mode 0700 for every directory it makes.
bool MakeDirectories(const std::string& dir, int& error) {
  // Each turn makes a longer prefix: "/a/b" gives "/a" and then "/a/b", where find returns npos
  // and substr takes the whole path. Searching from index 1 skips the leading slash.
  for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = errno;
      return false;
    }
    if (slash == std::string::npos) break;
  }
  // EEXIST was accepted above even if a plain file has the name, so the finished path is checked
  // once more.
  if (!IsDirectory(dir)) {
    error = ENOTDIR;
    return false;
  }
  return true;
}

}  // namespace

std::string RecoveryDirectory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative XDG_STATE_HOME is invalid and ignored, as the base directory
  // rules say.
  if (state != nullptr && state[0] == '/') return std::string(state) + "/cuprex/recovery";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return "";
  return std::string(home) + "/.local/state/cuprex/recovery";
}

bool EnsureRecoveryDirectory(const std::string& dir, int& error) {
  if (dir.empty()) {
    error = ENOENT;
    return false;
  }
  return MakeDirectories(dir, error);
}

std::vector<std::string> DirectoryFiles(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return names;
  while (const dirent* entry = readdir(d)) {
    struct stat info;
    // Links are judged as themselves, so a link to a regular file is left out; "." and ".." drop
    // out as directories.
    if (fstatat(dirfd(d), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
      names.emplace_back(entry->d_name);
    }
  }
  closedir(d);
  return names;
}

std::int64_t FileModifiedTime(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_mtime);
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

std::string CurrentDirectory() {
  // With a null buffer getcwd allocates one of the needed size, which must go back through free.
  char* cwd = getcwd(nullptr, 0);
  if (cwd == nullptr) return "";
  std::string dir(cwd);
  std::free(cwd);
  return dir;
}

bool ChangeDirectory(const std::string& dir) { return chdir(dir.c_str()) == 0; }

std::uint64_t RunIdentity() {
  // Zero means not computed yet, so a computed zero becomes 1 below; later calls return the same
  // number.
  static std::uint64_t identity = 0;
  if (identity != 0) return identity;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t bits = 0;
  const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    // A short read counts as no randomness, leaving the process number and the clock.
    if (read(fd, &bits, sizeof bits) != static_cast<ssize_t>(sizeof bits)) bits = 0;
    close(fd);
  }
  identity = (static_cast<std::uint64_t>(getpid()) << 32) ^ static_cast<std::uint64_t>(now.tv_sec) ^
             (static_cast<std::uint64_t>(now.tv_nsec) << 20) ^ bits;
  if (identity == 0) identity = 1;
  return identity;
}

bool RunBeside(void (*job)(void* arg), void* arg) {
#ifdef __wasi__
  // A page has no processes: the caller writes the copy itself.
  (void)job;
  (void)arg;
  return false;
#else
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    FailuresEndThisProcessAtOnce();
    job(arg);
    _exit(0);  // no exit handlers: the editor's state belongs to the editor
  }
  ++besideRunning;
  return true;
#endif
}

void CollectBeside(bool wait) {
#ifndef __wasi__
  while (besideRunning > 0) {
    int status = 0;
    // Without wait, a return of 0 means children are still running, and the loop ends with the
    // counter kept for a later call.
    const pid_t pid = waitpid(-1, &status, wait ? 0 : WNOHANG);
    if (pid > 0) {
      --besideRunning;
      continue;
    }
    if (pid < 0 && errno == EINTR) continue;
    if (pid < 0) besideRunning = 0;  // none left to wait for
    break;
  }
#else
  (void)wait;
#endif
}
