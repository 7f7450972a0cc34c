#pragma once
// The system calls behind board files, gathered in one table so that tests
// can make any of them fail without root.

#include <cstddef>

struct FileOps {
  int (*open)(const char* path, int flags, unsigned mode);  // -1 and errno on failure
  long (*read)(int fd, void* buffer, std::size_t size);
  long (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

// The table in use; tests replace entries and restore it with ResetFileOps.
FileOps& ActiveFileOps();
// The plain system calls.
const FileOps& SystemFileOps();
void ResetFileOps();
