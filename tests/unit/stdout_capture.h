#pragma once
// Captures what the program writes to standard output during a test: file
// descriptor 1 (or another one given, 2 for standard error) goes to a file of
// a TempDir while the capture lives.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/text_screen.h"
#include "test_files.h"

class StdoutCapture {
 public:
  explicit StdoutCapture(int stream = STDOUT_FILENO) : stream_(stream), path_(dir_.File("out")) {
    std::fflush(stdout);
    std::fflush(stderr);
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    saved_ = dup(stream_);
    dup2(fd_, stream_);
  }
  ~StdoutCapture() { Restore(); }
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;

  // What has reached standard output so far; the text screen's buffer is
  // left as it is.
  std::string Written() const { return ReadFileBytes(path_); }
  // Everything written since construction, the text screen's buffer
  // flushed; ends the capture.
  std::string Text() {
    Restore();
    return Written();
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    TextFlush();
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(saved_, stream_);
    close(saved_);
    close(fd_);
    saved_ = -1;
  }
  int stream_;
  TempDir dir_;
  std::string path_;
  int fd_ = -1;
  int saved_ = -1;
};
