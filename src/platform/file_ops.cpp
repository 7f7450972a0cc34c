/*
 * Routes file calls through a table that starts as a copy of the constant system one, so replaced
 * entries never alter the original.
 */
#include "platform/file_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// open is variadic; this wrapper gives it the fixed signature the table needs.
int SysOpen(const char* path, int flags, unsigned mode) {
  return ::open(path, flags, static_cast<mode_t>(mode));
}
long SysRead(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
long SysWrite(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int SysFsync(int fd) { return ::fsync(fd); }
int SysClose(int fd) { return ::close(fd); }
int SysRename(const char* from, const char* to) { return ::rename(from, to); }
int SysUnlink(const char* path) { return ::unlink(path); }

// Order must follow FileOps' fields: SysFsync and SysClose share a type, so swapping them would
// still compile.
constexpr FileOps kSystemOps = {SysOpen,  SysRead,   SysWrite, SysFsync,
                                SysClose, SysRename, SysUnlink};
FileOps activeOps = kSystemOps;

}  // namespace

FileOps& ActiveFileOps() { return activeOps; }

const FileOps& SystemFileOps() { return kSystemOps; }

void ResetFileOps() { activeOps = kSystemOps; }
