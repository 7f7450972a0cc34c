#pragma once
// Where recovery copies live and the system calls they need: the directory
// ($XDG_STATE_HOME/cuprex/recovery, else ~/.local/state/cuprex/recovery,
// made with mode 0700), the files in it, and writes that run beside the
// editor in a process of their own so that the editor never waits for them.

#include <cstdint>
#include <string>
#include <vector>

// The recovery directory's path; empty when neither XDG_STATE_HOME nor HOME
// names a place.
std::string RecoveryDirectory();
// Makes the directory (and its missing parents) with mode 0700; false with
// errno's value in error when it cannot be made or is no directory.
bool EnsureRecoveryDirectory(const std::string& dir, int& error);

// Names of the regular files in a directory; empty when it cannot be read.
std::vector<std::string> DirectoryFiles(const std::string& dir);
// Modification time of a file in seconds since the epoch; -1 when it has none.
std::int64_t FileModifiedTime(const std::string& path);
bool IsDirectory(const std::string& path);
// Removes a file; false when it could not be removed.
bool RemoveFile(const std::string& path);

// The absolute path of the current directory ("" when unknown).
std::string CurrentDirectory();
// Makes dir the current directory: 0, or errno's value when it cannot. An
// absolute path too long for one system call is entered a directory at a
// time; a failure there leaves the current directory as it was.
int ChangeDirectory(const std::string& dir);
// A number that no other run of the program on this machine shares with this
// one (the process, its start and some randomness).
std::uint64_t RunIdentity();

// Runs job(arg) in a process of its own made from this one as it stands (a
// copy of memory that later changes do not touch) and returns at once: the
// process's id, or 0 when no such process could be made (the caller then
// runs it itself). The job must only write files; what it returns (0, or an
// errno value) is the process's result, and it ends with the process.
long RunBeside(int (*job)(void* arg), void* arg);

// The result of a process that ended without the job's: killed by a signal,
// or stopped on a failure (platform/fatal.h). Never an errno value.
inline constexpr int kBesideEndedEarly = -2;
// A process of RunBeside that has ended, and its job's result.
struct BesideEnd {
  long id;
  int error;  // 0, an errno value, or kBesideEndedEarly
};

// Processes started by RunBeside that have ended are collected, their ends
// kept for TakeBesideEnds; with wait, all are waited for.
void CollectBeside(bool wait);
// The ends collected since the last call, in the order they were collected.
std::vector<BesideEnd> TakeBesideEnds();
// Whether a process started by RunBeside has not been collected yet.
bool BesideRunning();
