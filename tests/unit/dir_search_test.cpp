// The directory search of the file chooser.
#include "platform/dir_search.h"

#include <gtest/gtest.h>

#include "cup_test_support.h"

namespace {

class DirSearchTest : public cuptest::InTempDir {};

TEST_F(DirSearchTest, ListsDosNamedBoardFilesInDescendingOrder) {
  for (const char* name : {"A.CUP", "b.cup", "Mixed.Cup", "12345678.CUP", "LONGNAME1.CUP",
                           ".HIDDEN.CUP", "X.CUPX", "NOTE.TXT", "CUP", "Z.CU"}) {
    WriteFileBytes(name, "x");
  }
  ASSERT_EQ(mkdir("DIR.CUP", 0755), 0);
  ASSERT_EQ(symlink("A.CUP", "LINK.CUP"), 0);
  ASSERT_EQ(symlink("NOWHERE", "DEAD.CUP"), 0);
  EXPECT_EQ(FindBoardFiles(),
            (std::vector<std::string>{"b.cup", "Mixed.Cup", "LINK.CUP", "A.CUP", "12345678.CUP"}));
}

TEST_F(DirSearchTest, EmptyAndUnreadableDirectories) {
  EXPECT_TRUE(FindBoardFiles().empty());
  ASSERT_EQ(mkdir("gone", 0755), 0);
  ASSERT_EQ(chdir("gone"), 0);
  ASSERT_EQ(rmdir("../gone"), 0);
  EXPECT_TRUE(FindBoardFiles().empty());
  ASSERT_EQ(chdir(dir_.path().c_str()), 0);
}

}  // namespace
