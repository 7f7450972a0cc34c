// The directory search of the file chooser.
#include "platform/dir_search.h"

#include <gtest/gtest.h>

#include "cup_test_support.h"

namespace {

// FindBoardFiles takes no path and searches the current directory, so each case must run inside
// its own temporary one.
class DirSearchTest : public cuptest::InTempDir {};

TEST_F(DirSearchTest, ListsBoardFilesOfAnyLengthInDescendingOrder) {
  // 251 + 4 = 255 characters, the usual limit for a file name on Linux.
  const std::string longest = std::string(251, 'x') + ".CUP";
  for (const std::string& name :
       {std::string("A.CUP"), std::string("b.cup"), std::string("Mixed.Cup"),
        std::string("12345678.CUP"), std::string("LONGNAME1.CUP"), std::string("my_board_v2.cup"),
        longest, std::string(".HIDDEN.CUP"), std::string("X.CUPX"), std::string("NOTE.TXT"),
        std::string("CUP"), std::string("Z.CU")}) {
    WriteFileBytes(name, "x");
  }
  ASSERT_EQ(mkdir("DIR.CUP", 0755), 0);
  ASSERT_EQ(symlink("A.CUP", "LINK.CUP"), 0);
  ASSERT_EQ(symlink("NOWHERE", "DEAD.CUP"), 0);
  // Descending byte order puts lower case before upper case and digits last. The link to a file
  // counts; the directory, the dead link and the hidden file do not.
  EXPECT_EQ(FindBoardFiles(),
            (std::vector<std::string>{longest, "my_board_v2.cup", "b.cup", "Mixed.Cup",
                                      "LONGNAME1.CUP", "LINK.CUP", "A.CUP", "12345678.CUP"}));
}

TEST_F(DirSearchTest, EmptyAndUnreadableDirectories) {
  EXPECT_TRUE(FindBoardFiles().empty());
  ASSERT_EQ(mkdir("gone", 0755), 0);
  ASSERT_EQ(chdir("gone"), 0);
  ASSERT_EQ(rmdir("../gone"), 0);
  EXPECT_TRUE(FindBoardFiles().empty());
  // Leaves the deleted directory before the fixture cleans up.
  ASSERT_EQ(chdir(dir_.path().c_str()), 0);
}

}  // namespace
