#pragma once
// A private directory for the benchmarks' files, removed at exit.

#include <string>

#include "test_files.h"

inline const std::string& BenchDirectory() {
  static const TempDir dir;
  return dir.path();
}

inline std::string PathOf(const std::string& name) { return BenchDirectory() + "/" + name; }
