#pragma once
// Shared helpers of the board-file tests: a private working directory,
// failure injection into the file system calls, and a compact text of a
// board for comparisons.

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/records.h"
#include "model/state.h"
#include "platform/file_ops.h"
#include "program_fixture.h"
#include "test_files.h"

namespace cuptest {

// Each test works in a directory of its own, made current for the test, and
// starts and ends with the program in its start-up state.
class InTempDir : public ProgramTest {
 protected:
  TempDir dir_;
  ScopedChdir inDir_{dir_.path()};
};

// The names in a directory, sorted.
inline std::vector<std::string> DirectoryNames(const std::string& dir = ".") {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// ---- failure injection ---------------------------------------------------------

enum class Op { Open, Read, Write, Fsync, Close, Rename };

struct Injection {
  Op op = Op::Open;
  int nth = 0;     // the call of that kind that fails, from 1
  int error = 0;   // errno it fails with
  int calls = 0;   // calls of that kind so far
  int writes = 0;  // write calls so far, whatever fails
};

inline Injection& ActiveInjection() {
  static Injection injection;
  return injection;
}

inline bool FailsNow(Op op) {
  Injection& in = ActiveInjection();
  if (in.op != op) return false;
  if (++in.calls != in.nth) return false;
  errno = in.error;
  return true;
}

inline int InjectedOpen(const char* path, int flags, unsigned mode) {
  return FailsNow(Op::Open) ? -1 : SystemFileOps().open(path, flags, mode);
}
inline long InjectedRead(int fd, void* buffer, std::size_t size) {
  return FailsNow(Op::Read) ? -1 : SystemFileOps().read(fd, buffer, size);
}
inline long InjectedWrite(int fd, const void* data, std::size_t size) {
  ++ActiveInjection().writes;
  return FailsNow(Op::Write) ? -1 : SystemFileOps().write(fd, data, size);
}
inline int InjectedFsync(int fd) { return FailsNow(Op::Fsync) ? -1 : SystemFileOps().fsync(fd); }
// A failing close still releases the descriptor, as on Linux.
inline int InjectedClose(int fd) {
  if (!FailsNow(Op::Close)) return SystemFileOps().close(fd);
  int error = errno;
  SystemFileOps().close(fd);
  errno = error;
  return -1;
}
inline int InjectedRename(const char* from, const char* to) {
  return FailsNow(Op::Rename) ? -1 : SystemFileOps().rename(from, to);
}

// From now on the nth call of that kind fails with the error.
inline void InjectFailure(Op op, int nth, int error) {
  ActiveInjection() = Injection{op, nth, error, 0, 0};
  FileOps& ops = ActiveFileOps();
  ops.open = InjectedOpen;
  ops.read = InjectedRead;
  ops.write = InjectedWrite;
  ops.fsync = InjectedFsync;
  ops.close = InjectedClose;
  ops.rename = InjectedRename;
}

// ---- boards as text ------------------------------------------------------------

inline std::string Coord(Float48 v) {
  std::ostringstream out;
  out.precision(17);
  out << v;
  return out.str();
}

inline std::string GroupName(const Group* g) { return g != nullptr ? g->name.Str() : "-"; }

// One line per record, lists from their heads: the board, its groups in
// preorder with their depth, its points, connections and outlines.
inline std::string Describe(const Board* b) {
  if (b == nullptr) return "no board";
  std::ostringstream out;
  out << "board " << b->name.Str() << " file " << b->fileName.Str() << " points " << b->pointCount
      << "\n";
  std::vector<std::pair<const Group*, int>> pending;
  if (b->groups != nullptr) pending.push_back({b->groups, 1});
  while (!pending.empty()) {
    auto [g, depth] = pending.back();
    pending.pop_back();
    out << "group " << depth << " " << g->name.Str() << "\n";
    if (g->next != nullptr) pending.push_back({g->next, depth});
    if (g->children != nullptr) pending.push_back({g->children, depth + 1});
  }
  for (const Point* p = b->points; p != nullptr; p = p->next)
    out << "point " << p->number << " " << Coord(p->x) << " " << Coord(p->y) << " in "
        << GroupName(p->group) << " refs " << p->refCount << "\n";
  for (const Connection* c = b->connections; c != nullptr; c = c->next)
    out << "connection " << c->pointA->number << "(" << Coord(c->pointA->x) << ") "
        << c->pointB->number << "(" << Coord(c->pointB->x) << ")\n";
  for (const Outline* o = b->outlines; o != nullptr; o = o->next) {
    out << "outline in " << GroupName(o->group);
    for (const OutlineVertex* v = o->vertices; v != nullptr; v = v->next)
      out << " " << Coord(v->x) << "," << Coord(v->y);
    out << "\n";
  }
  return out.str();
}

inline int CountBoards() {
  int n = 0;
  for (const Board* b = BoardList; b != nullptr; b = b->next) ++n;
  return n;
}

// Lines joined with CR LF, the last one ended too.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The example board of the format: two groups, an outline, two connections.
inline const std::string kExampleFile = CrLf({
    "<CUPREX>",
    " <NAZEV>NONAME</NAZEV>",
    " <SKUPINA>",
    "  <NAZEV>Nova skupina</NAZEV>",
    "  <BODY>",
    "   1:10.00000,20.00000;",
    "   2:30.50000,-4.25000;",
    "  </BODY>",
    "   <OBRYS>",
    "   0.00000,0.00000;   100.00000,0.00000;   100.00000,50.00000;",
    "   </OBRYS>",
    "  <SKUPINA>",
    "   <NAZEV>Nova skupina</NAZEV>",
    "   <BODY>",
    "    3:7.12500,8.00000;",
    "   </BODY>",
    "  </SKUPINA>",
    " </SKUPINA>",
    " <SPOJE>",
    "  1:2;",
    "  2:3;",
    " </SPOJE>",
    "</CUPREX>",
});

}  // namespace cuptest
