#pragma once
// Captures what the program writes to standard output during a test.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/text_screen.h"

class StdoutCapture {
 public:
  StdoutCapture() {
    std::fflush(stdout);
    char path[] = "/tmp/cuprex-stdout-XXXXXX";
    fd_ = mkstemp(path);
    path_ = path;
    saved_ = dup(1);
    dup2(fd_, 1);
  }
  ~StdoutCapture() { Restore(); }
  // Everything written since construction; ends the capture.
  std::string Text() {
    Restore();
    std::ifstream in(path_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    TextFlush();
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
    close(fd_);
    saved_ = -1;
  }
  int fd_ = -1;
  int saved_ = -1;
  std::string path_;
};
