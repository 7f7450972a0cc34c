// Buffered reading with the end-of-file rules, and atomic writing.
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <random>
#include <thread>

#include "cup_test_support.h"
#include "files/cup_writer.h"
#include "model/create.h"

namespace {

using cuptest::DirectoryNames;

// Exercises the buffered reader and the writer that replaces a file in one step, using real files
// named relative to a directory that starts empty. Reading runs until TextAtEnd, which a failed
// read also brings about, so the reader's error field tells the two apart. Writing goes from
// BeginTextWrite through TextWrite to CommitTextWrite or AbandonTextWrite, and the target keeps
// its old content until the commit. System calls pass through a replaceable table, which lets
// tests force short writes and errors. Listing the directory afterwards shows whether a temporary
// file was left behind.
class TextFileTest : public cuptest::InTempDir {};

std::string ReadAll(TextReader& reader) {
  // Also stops after a read error, so a short result means nothing until the caller looks at
  // reader.error.
  std::string out;
  while (!TextAtEnd(reader)) out += static_cast<char>(TextReadChar(reader));
  return out;
}

TEST_F(TextFileTest, ReadsEveryByteAcrossBuffers) {
  std::string bytes;
  std::mt19937 random(7);
  // Three full buffers and 17 bytes more, so the reader must refill at exact boundaries and then
  // cope with a partly filled buffer.
  for (std::size_t i = 0; i < 3 * kTextBufferSize + 17; ++i) {
    char c = static_cast<char>(random() % 256);
    // Byte 26 would end the text early, so it is swapped for a harmless letter.
    bytes += c == kEndOfFileChar ? 'x' : c;
  }
  WriteFileBytes("DATA.CUP", bytes);
  auto reader = std::make_unique<TextReader>();
  ASSERT_TRUE(OpenTextReader(*reader, "DATA.CUP"));
  EXPECT_EQ(ReadAll(*reader), bytes);
  EXPECT_EQ(reader->error, 0);
  CloseTextReader(*reader);
}

// Byte 26 ends the file; reading at the end gives 26 and stays there.
TEST_F(TextFileTest, EndOfFileRules) {
  // The literal with byte 26 is written in two pieces because c and d are hex digits and would
  // otherwise be taken into the \x1a escape.
  struct Case {
    std::string bytes;
    std::string read;
  } cases[] = {{"", ""},
               {"ab", "ab"},
               {"ab\x1a"
                "cd",
                "ab"},
               {"\x1a", ""},
               {"a\r\nb\n", "a\r\nb\n"}};
  // One reader serves all cases, so each opening must clear the end state and position left by the
  // case before.
  auto reader = std::make_unique<TextReader>();
  for (const Case& c : cases) {
    WriteFileBytes("T.CUP", c.bytes);
    ASSERT_TRUE(OpenTextReader(*reader, "T.CUP"));
    EXPECT_EQ(ReadAll(*reader), c.read);
    EXPECT_TRUE(TextAtEnd(*reader));
    EXPECT_EQ(TextReadChar(*reader), kEndOfFileChar);
    EXPECT_EQ(TextReadChar(*reader), kEndOfFileChar);
    CloseTextReader(*reader);
    // Bytes in memory must follow the same rules as a file, including the stop at byte 26.
    OpenTextBytes(*reader, c.bytes.data(), c.bytes.size());
    EXPECT_EQ(ReadAll(*reader), c.read);
    EXPECT_EQ(TextReadChar(*reader), kEndOfFileChar);
  }
}

TEST_F(TextFileTest, OpenAndReadFailuresReportErrno) {
  auto reader = std::make_unique<TextReader>();
  EXPECT_FALSE(OpenTextReader(*reader, "NONE.CUP"));
  EXPECT_EQ(reader->error, ENOENT);
  // A reader that failed to open counts as being at its end, so a reading loop stops at once.
  EXPECT_TRUE(TextAtEnd(*reader));

  WriteFileBytes("T.CUP", std::string(kTextBufferSize + 10, 'a'));
  // The first read fills one buffer and the second fails, so the last 10 bytes are lost and only
  // the error field shows it.
  cuptest::InjectFailure(cuptest::Op::Read, 2, EIO);
  ASSERT_TRUE(OpenTextReader(*reader, "T.CUP"));
  EXPECT_EQ(ReadAll(*reader).size(), kTextBufferSize);
  EXPECT_EQ(reader->error, EIO);
  CloseTextReader(*reader);
}

// Writes the text as one line ended by CR LF; the result of the commit tells whether the target
// was replaced.
bool WriteFile(const std::string& target, const std::string& text) {
  auto writer = std::make_unique<TextWriter>();
  if (!BeginTextWrite(*writer, target)) return false;
  TextWrite(*writer, text);
  TextWriteLineEnd(*writer);
  return CommitTextWrite(*writer);
}

TEST_F(TextFileTest, WriteReplacesTheFileWithCrLfLines) {
  WriteFileBytes("A.CUP", "old");
  ASSERT_TRUE(WriteFile("A.CUP", "new"));
  EXPECT_EQ(ReadFileBytes("A.CUP"), "new\r\n");
  ASSERT_TRUE(WriteFile("B.CUP", std::string(100000, 'b')));
  EXPECT_EQ(ReadFileBytes("B.CUP"), std::string(100000, 'b') + "\r\n");
  // Only the two targets remain, so a commit leaves no temporary file.
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"A.CUP", "B.CUP"}));
}

// A write that takes one byte at a time still writes everything.
long OneByteWrite(int fd, const void* data, std::size_t size) {
  // Goes to the system table and not the active one, which holds this very function during the
  // test and would call it without end.
  return SystemFileOps().write(fd, data, size > 0 ? 1 : 0);
}

TEST_F(TextFileTest, ShortWritesAreContinued) {
  // The 5000 letters with CR LF now need a call for each byte, so a writer that ignored the
  // returned count would lose text.
  ActiveFileOps().write = OneByteWrite;
  ASSERT_TRUE(WriteFile("S.CUP", std::string(5000, 's')));
  EXPECT_EQ(ReadFileBytes("S.CUP"), std::string(5000, 's') + "\r\n");
}

TEST_F(TextFileTest, SymbolicLinkIsReplacedAndItsTargetKept) {
  WriteFileBytes("REAL.CUP", "real");
  ASSERT_EQ(symlink("REAL.CUP", "LINK.CUP"), 0);
  ASSERT_TRUE(WriteFile("LINK.CUP", "saved"));
  // The new file takes over the link's own name; the link is not followed.
  EXPECT_FALSE(std::filesystem::is_symlink("LINK.CUP"));
  EXPECT_EQ(ReadFileBytes("LINK.CUP"), "saved\r\n");
  EXPECT_EQ(ReadFileBytes("REAL.CUP"), "real");
}

TEST_F(TextFileTest, ReplacedFileKeepsItsPermissions) {
  WriteFileBytes("P.CUP", "old");
  // The saved content arrives in a new file, so the mode has to be carried over from the old one.
  ASSERT_EQ(chmod("P.CUP", 0640), 0);
  ASSERT_TRUE(WriteFile("P.CUP", "new"));
  struct stat info;
  ASSERT_EQ(stat("P.CUP", &info), 0);
  // The mask drops the file type bits and keeps the permission and special bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(TextFileTest, FailedCreateLeavesNothing) {
  auto writer = std::make_unique<TextWriter>();
  EXPECT_FALSE(BeginTextWrite(*writer, "missing/dir/X.CUP"));
  EXPECT_EQ(writer->error, ENOENT);
  // The same writer is tried again after a failure; an empty name is refused with the same error.
  EXPECT_FALSE(BeginTextWrite(*writer, ""));
  EXPECT_EQ(writer->error, ENOENT);
  EXPECT_TRUE(DirectoryNames().empty());
}

TEST_F(TextFileTest, AbandonedWriteRemovesTheTemporaryFile) {
  WriteFileBytes("A.CUP", "old");
  auto writer = std::make_unique<TextWriter>();
  ASSERT_TRUE(BeginTextWrite(*writer, "A.CUP"));
  TextWrite(*writer, "new");
  // The second entry is the temporary file, which exists from the beginning of the write until it
  // is committed or abandoned.
  EXPECT_EQ(DirectoryNames().size(), 2u);
  AbandonTextWrite(*writer);
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"A.CUP"});
  EXPECT_EQ(ReadFileBytes("A.CUP"), "old");
}

TEST(FileErrorReason, KnownAndUnknownErrors) {
  EXPECT_EQ(FileErrorReason(EACCES), "pristup odepren");
  EXPECT_EQ(FileErrorReason(ENOENT), "soubor nebo adresar neexistuje");
  // An error without a text of its own is reported by its number.
  EXPECT_EQ(FileErrorReason(ENOSPC), "na disku neni misto");
  EXPECT_EQ(FileErrorReason(12345), "chyba systemu 12345");
}

// A save killed at any moment leaves the old file or the new one, never a
// mix: the new content only ever appears by the rename.
TEST_F(TextFileTest, KilledSaveLeavesOldOrNewFile) {
  Board* board = nullptr;
  NewBoard(board);
  board->fileName.Set("KILL.CUP");
  Group* group = nullptr;
  NewGroup(group, board, nullptr);
  // Many points make a save last long enough for a kill to land inside it.
  for (int i = 0; i < 20000; ++i) {
    Point* p = nullptr;
    NewPoint(p, board, group, i, i * 0.5, 0);
  }
  ASSERT_TRUE(SaveBoard(board).ok);
  const std::string oldBytes = ReadFileBytes("KILL.CUP");
  board->name.Set("Nova verze");
  // Every point changes along with the name, so a file mixed from both versions would equal
  // neither.
  for (Point* p = board->points; p != nullptr; p = p->next) p->x += 1;
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(SaveBoard(board).ok);
  auto saveTime = std::chrono::steady_clock::now() - start;
  const std::string newBytes = ReadFileBytes("KILL.CUP");
  ASSERT_NE(oldBytes, newBytes);

  std::mt19937 random(99);
  int sawOld = 0, sawNew = 0;
  for (int round = 0; round < 30; ++round) {
    // Puts the old version back, so a kill before the first rename of this round shows as old.
    WriteFileBytes("KILL.CUP", oldBytes);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves until it is killed, so it never runs on into the test code, and a late
      // kill hits a save over a file that is already new.
      for (;;) SaveBoard(board);
    }
    // Waits from 0 to 2.999 times the measured save; a draw of 1500 with a save of 10 ms gives 15
    // ms.
    auto delay = saveTime * (random() % 3000) / 1000;
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    // Only after the child has been reaped is it certain that nothing writes to the file any more.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::string bytes = ReadFileBytes("KILL.CUP");
    ASSERT_TRUE(bytes == oldBytes || bytes == newBytes) << "round " << round;
    (bytes == oldBytes ? sawOld : sawNew)++;
    // A killed save cannot remove its temporary file, so it is cleared away before the next round.
    for (const std::string& name : DirectoryNames()) {
      if (name != "KILL.CUP") std::filesystem::remove(name);
    }
  }
  // How many rounds end old or new depends on timing, so only their sum is fixed.
  EXPECT_EQ(sawOld + sawNew, 30);
}

}  // namespace
