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

// The exit status of a process of RunBeside whose job failed with an errno
// value is that value plus this: 1 is the status of a stop on a failure.
[[maybe_unused]] constexpr int kFirstErrorStatus = 2;

[[maybe_unused]] std::vector<long> besideRunning;  // processes of RunBeside not yet collected
std::vector<BesideEnd> besideEnded;  // collected ends that TakeBesideEnds has not given yet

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

namespace {

#ifndef __wasi__
// An absolute path one directory at a time; back where it was on a failure.
int EnterPartByPart(const std::string& dir) {
  const int back = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = chdir("/") == 0 ? 0 : errno;
  for (std::size_t start = 1; error == 0 && start < dir.size();) {
    std::size_t end = dir.find('/', start);
    if (end == std::string::npos) end = dir.size();
    const std::string part = dir.substr(start, end - start);
    if (!part.empty() && chdir(part.c_str()) != 0) error = errno;
    start = end + 1;
  }
  if (error != 0 && back >= 0 && fchdir(back) != 0) {
    // Nowhere better to be: the caller refuses what it wanted to do there.
  }
  if (back >= 0) close(back);
  return error;
}
#endif

}  // namespace

int ChangeDirectory(const std::string& dir) {
  if (chdir(dir.c_str()) == 0) return 0;
#ifndef __wasi__
  if (errno == ENAMETOOLONG && !dir.empty() && dir[0] == '/') return EnterPartByPart(dir);
#endif
  return errno;
}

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

long RunBeside(int (*job)(void* arg), void* arg) {
#ifdef __wasi__
  // A page has no processes: the caller writes the copy itself.
  (void)job;
  (void)arg;
  return 0;
#else
  const pid_t pid = fork();
  if (pid < 0) return 0;
  if (pid == 0) {
    FailuresEndThisProcessAtOnce();
    const int error = job(arg);
    int status = error == 0 ? 0 : kFirstErrorStatus + error;
    if (error < 0 || status > 255) status = kFirstErrorStatus + EIO;
    // No exit handlers: the editor's state belongs to the editor.
    _exit(status);
  }
  besideRunning.push_back(pid);
  return pid;
#endif
}

namespace {

#ifndef __wasi__
int ResultOf(int status) {
  if (!WIFEXITED(status)) return kBesideEndedEarly;
  const int code = WEXITSTATUS(status);
  if (code == 0) return 0;
  return code >= kFirstErrorStatus ? code - kFirstErrorStatus : kBesideEndedEarly;
}

// Whether the process has ended (and was collected); with wait, waits for it.
bool Collected(long id, bool wait) {
  for (;;) {
    int status = 0;
    const pid_t pid = waitpid(static_cast<pid_t>(id), &status, wait ? 0 : WNOHANG);
    if (pid < 0 && errno == EINTR) continue;
    if (pid == 0) return false;
    // ECHILD: someone else collected it, and its result is lost.
    besideEnded.push_back({id, pid < 0 ? kBesideEndedEarly : ResultOf(status)});
    return true;
  }
}
#endif

}  // namespace

void CollectBeside(bool wait) {
#ifndef __wasi__
  std::size_t kept = 0;
  for (const long id : besideRunning) {
    if (!Collected(id, wait)) besideRunning[kept++] = id;
  }
  besideRunning.resize(kept);
#else
  (void)wait;
#endif
}

std::vector<BesideEnd> TakeBesideEnds() {
  std::vector<BesideEnd> ends;
  ends.swap(besideEnded);
  return ends;
}

bool BesideRunning() {
#ifndef __wasi__
  return !besideRunning.empty();
#else
  return false;
#endif
}
