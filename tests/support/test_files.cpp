/*
 * Gives tests a private directory, a temporary change of the current one, and whole-file reads and
 * writes in binary mode. Both classes undo their work in the destructor, so a ScopedChdir declared
 * after a TempDir goes back before that directory is removed.
 */
#include "test_files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  const std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/cuprex-test-XXXXXX";
  // mkdtemp writes the chosen name over the X characters, so it needs a writable, null-terminated
  // copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + pattern);
  path_ = buffer.data();
}

TempDir::~TempDir() {
  // A test may have taken the directory's permissions away.
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  // The error_code overloads keep a failed cleanup from throwing out of the destructor.
  fs::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const { return path_ + "/" + name; }

ScopedChdir::ScopedChdir(const std::string& dir) {
  std::error_code error;
  // Read before chdir, because afterwards the old directory is no longer the current one.
  old_ = fs::current_path(error).string();
  if (error || chdir(dir.c_str()) != 0) throw std::runtime_error("cannot change into " + dir);
}

ScopedChdir::~ScopedChdir() {
  // Nothing better to do when the old directory is gone.
  if (chdir(old_.c_str()) != 0) return;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) { return fs::exists(path); }
