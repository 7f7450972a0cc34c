// Splitting paths at their last '/', for every caller alike.
#include "platform/path_name.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
  const char* path;
  const char* directory;
  const char* fileName;
  const char* withoutExtension;
};

constexpr PathCase kCases[] = {
    {"a/b/c.CUP", "a/b", "c.CUP", "a/b/c"},
    {"/c.CUP", "/", "c.CUP", "/c"},
    {"c.CUP", ".", "c.CUP", "c"},
    {"c", ".", "c", "c"},
    {"a.d/c", "a.d", "c", "a.d/c"},              // a dot in a directory is no extension
    {"a/.CUP", "a", ".CUP", "a/.CUP"},           // nor one that starts the name
    {"a/b.tar.gz", "a", "b.tar.gz", "a/b.tar"},  // only the last one goes
    {"a/b/", "a/b", "", "a/b/"},
    {"", ".", "", ""},
};

TEST(PathName, SplitsAtTheLastSlash) {
  for (const PathCase& c : kCases) {
    EXPECT_EQ(PathDirectory(c.path), c.directory) << c.path;
    EXPECT_EQ(PathFileName(c.path), c.fileName) << c.path;
    EXPECT_EQ(PathWithoutExtension(c.path), c.withoutExtension) << c.path;
  }
}

}  // namespace
