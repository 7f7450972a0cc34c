/*
 * Runs a program as a child process over three pipes and returns its exit status and both output
 * streams. RunProgram forks, then one poll loop feeds stdin and drains stdout and stderr until
 * both outputs close or the deadline passes, and then reaps the child. RunReplay sends the script
 * through stdin, while RunReplayFile passes a path and leaves stdin empty.
 */
#include "replay_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace {

// The -1 marks a closed descriptor, so a second call does nothing and the poll loop leaves it out.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

// Feeds `input` to the child's stdin and collects stdout and stderr without
// deadlocking on full pipes.
ReplayRun RunProgram(const std::vector<std::string>& args, const std::string& input,
                     const std::string& workDir, int timeoutSeconds) {
  ReplayRun run;
  int inPipe[2], outPipe[2], errPipe[2];
  if (pipe(inPipe) != 0) return run;
  if (pipe(outPipe) != 0) {
    close(inPipe[0]);
    close(inPipe[1]);
    return run;
  }
  if (pipe(errPipe) != 0) {
    close(inPipe[0]);
    close(inPipe[1]);
    close(outPipe[0]);
    close(outPipe[1]);
    return run;
  }
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    // The child must drop its copy of stdin's write end, or it would never see end of input.
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
      close(fd);
    }
    // A failed chdir or execv reaches the caller as status 126 or 127.
    if (chdir(workDir.c_str()) != 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // While the parent held these write ends, its reads would never report end of file.
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  if (pid < 0) {
    close(inPipe[1]);
    close(outPipe[0]);
    close(errPipe[0]);
    return run;
  }

  int inFd = inPipe[1], outFd = outPipe[0], errFd = errPipe[0];
  // A blocking write of a long script could stall here while the child waits for its own output to
  // be drained.
  fcntl(inFd, F_SETFL, O_NONBLOCK);
  signal(SIGPIPE, SIG_IGN);  // the program may end before it read the whole script
  std::size_t written = 0;
  if (input.empty()) CloseFd(inFd);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  while (outFd >= 0 || errFd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      run.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    std::vector<pollfd> fds;
    if (inFd >= 0) fds.push_back({inFd, POLLOUT, 0});
    if (outFd >= 0) fds.push_back({outFd, POLLIN, 0});
    if (errFd >= 0) fds.push_back({errFd, POLLIN, 0});
    // An interrupted poll retries with the time left computed afresh.
    if (poll(fds.data(), fds.size(), static_cast<int>(left)) < 0) continue;
    for (const pollfd& p : fds) {
      if (p.revents == 0) continue;
      if (p.fd == inFd) {
        const ssize_t n = write(inFd, input.data() + written, input.size() - written);
        if (n > 0) written += static_cast<std::size_t>(n);
        // Closing gives the child end of input; a failed write ends only the feeding, and output
        // is still collected.
        if (n < 0 || written == input.size()) CloseFd(inFd);
        continue;
      }
      char buffer[65536];
      const ssize_t n = read(p.fd, buffer, sizeof buffer);
      std::string& sink = p.fd == outFd ? run.out : run.err;
      if (n > 0) {
        sink.append(buffer, static_cast<std::size_t>(n));
      } else {
        CloseFd(p.fd == outFd ? outFd : errFd);
      }
    }
  }
  CloseFd(inFd);
  CloseFd(outFd);
  CloseFd(errFd);
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0) {
  }
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  // A run killed at the deadline gives 128 + 9 = 137.
  if (WIFSIGNALED(wstatus)) run.status = 128 + WTERMSIG(wstatus);
  return run;
}

ReplayRun RunReplay(const std::string& script, const std::string& workDir, int timeoutSeconds) {
  return RunProgram({CUPREX_REPLAY_BIN, "-"}, script, workDir, timeoutSeconds);
}

ReplayRun RunReplayFile(const std::string& scriptPath, const std::string& workDir,
                        int timeoutSeconds) {
  return RunProgram({CUPREX_REPLAY_BIN, scriptPath}, "", workDir, timeoutSeconds);
}
