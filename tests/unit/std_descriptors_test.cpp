// Started with a standard descriptor closed, the program opens /dev/null
// there, so that the next file or socket it opens never takes its place.
#include "platform/std_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

bool IsDevNull(int fd) {
  struct stat got, null;
  return fstat(fd, &got) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(got.st_mode) &&
         got.st_rdev == null.st_rdev;
}

// Exit 0 when every descriptor of `closed` is /dev/null afterwards, the open
// ones are untouched and a file opened next lands above 2.
[[noreturn]] void CloseAndRepair(std::initializer_list<int> closed) {
  const int kept = dup(STDERR_FILENO);
  for (int fd : closed) close(fd);
  OpenMissingStandardDescriptors();
  int failures = 0;
  for (int fd : closed) failures += !IsDevNull(fd);
  if (open("/proc/self/stat", O_RDONLY) <= 2) ++failures;
  if (fcntl(kept, F_GETFD) == -1) ++failures;
  std::_Exit(failures == 0 ? 0 : 10 + failures);
}

TEST(StdDescriptorsDeathTest, ClosedOnesBecomeDevNull) {
  EXPECT_EXIT(CloseAndRepair({STDOUT_FILENO}), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(CloseAndRepair({STDIN_FILENO, STDOUT_FILENO}), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(CloseAndRepair({STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}),
              ::testing::ExitedWithCode(0), "");
}

// Open descriptors stay what they are, whatever they are.
TEST(StdDescriptorsDeathTest, OpenOnesAreLeftAlone) {
  EXPECT_EXIT(
      {
        int ends[2];
        if (pipe(ends) != 0) std::_Exit(2);
        dup2(ends[1], STDOUT_FILENO);
        OpenMissingStandardDescriptors();
        struct stat info;
        std::_Exit(fstat(STDOUT_FILENO, &info) == 0 && S_ISFIFO(info.st_mode) ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
