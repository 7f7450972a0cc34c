/*
 * Reads files through a 32 KB buffer and writes them so that a regular target changes in one step,
 * by a rename. A reader is opened on a file or a memory block, and RefillTextReader supplies more
 * bytes until drained is set. A writer goes through a Begin call, any number of TextWrite calls,
 * then a commit or an abandon. Its bytes collect in a temporary file, or go straight to a device,
 * FIFO or standard output. The first write failure stays in writer.error, turns later writes into
 * nothing and fails the commit, so a caller may check the commit alone.
 */
#include "platform/text_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/file_identity.h"
#include "platform/file_ops.h"
#include "platform/path_name.h"
#include "platform/translation.h"

namespace {

// ---- reading ---------------------------------------------------------------

long ReadRetrying(int fd, void* buffer, std::size_t size) {
  for (;;) {
    long got = ActiveFileOps().read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

// ---- writing ---------------------------------------------------------------

void FlushWriter(TextWriter& writer) {
  if (writer.error == 0 && writer.used > 0)
    WriteAll(writer.fd, writer.buffer, writer.used, writer.error);
  // Emptied after a failure too: the bytes are lost, but the error already dooms the commit.
  writer.used = 0;
}

// mkstemp's naming, but created with mode 0666 so that the umask applies as
// it does to any new file.
std::string TempNameCandidate(const std::string& target) {
  // Seeded once per process from its id and the time, so that two programs saving the same target
  // are unlikely to try the same names.
  static std::uint64_t state = static_cast<std::uint64_t>(getpid()) * 0x9E3779B97F4A7C15ull ^
                               static_cast<std::uint64_t>(time(nullptr));
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = target + ".tmp";
  state = state * 6364136223846793005ull + 1442695040888963407ull;
  // The low bits of such a generator repeat with short periods, so the lowest 16 are left out.
  std::uint64_t bits = state >> 16;
  for (int i = 0; i < 6; ++i) {
    name += kAlphabet[bits % 62];
    bits /= 62;
  }
  return name;
}

// A saved board keeps the permissions of the file it replaces.
void KeepTargetMode(int fd, const std::string& target) {
  struct stat old;
  // lstat does not follow a link: the rename would replace the link itself, so the mode of the
  // file behind it is not taken over.
  if (lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    (void)fchmod(fd, old.st_mode & 07777);
  }
}

// Makes the rename itself durable; the data is already synced, so a failure
// here does not make the save fail.
void SyncDirectoryOf(const std::string& target) {
  int fd = ::open(PathDirectory(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)ActiveFileOps().fsync(fd);
  (void)::close(fd);
}

void RemoveTemp(TextWriter& writer) {
  if (!writer.temp.empty()) (void)ActiveFileOps().unlink(writer.temp.c_str());
  // An empty name marks that no temporary file exists, so a second call does nothing.
  writer.temp.clear();
}

struct ReasonText {
  int error;
  std::string_view text;  // Czech; Tr gives the language asked for
};

constexpr ReasonText kReasons[] = {
    {EACCES, N_("pristup odepren")},
    {EPERM, N_("operace neni povolena")},
    {ENOENT, N_("soubor nebo adresar neexistuje")},
    {ENOTDIR, N_("cast cesty neni adresar")},
    {EISDIR, N_("je to adresar")},
    {ENOSPC, N_("na disku neni misto")},
    {EDQUOT, N_("prekrocena diskova kvota")},
    {EROFS, N_("disk je jen pro cteni")},
    {EIO, N_("chyba vstupu/vystupu")},
    {ENAMETOOLONG, N_("prilis dlouhe jmeno")},
    {ELOOP, N_("prilis mnoho symbolickych odkazu")},
    {EMFILE, N_("prilis mnoho otevrenych souboru")},
    {ENFILE, N_("prilis mnoho otevrenych souboru v systemu")},
    {ENOMEM, N_("nedostatek pameti")},
    {EEXIST, N_("soubor jiz existuje")},
    {EBUSY, N_("zarizeni nebo soubor je obsazen")},
    {ETXTBSY, N_("soubor je pouzivan")},
    {EFBIG, N_("soubor je prilis velky")},
    {EXDEV, N_("odkaz mezi ruznymi disky")},
    {ENOTEMPTY, N_("adresar neni prazdny")},
    {EINVAL, N_("neplatny argument")},
    {EBADF, N_("neplatny popisovac souboru")},
    {EAGAIN, N_("prostredek je docasne nedostupny")},
    {EINTR, N_("preruseno signalem")},
    {ENXIO, N_("zarizeni neexistuje")},
    {ENODEV, N_("zarizeni neexistuje")},
    {EOVERFLOW, N_("hodnota je prilis velka")},
    {kNotRegularFile, N_("neni to obycejny soubor")},
};

// A directory has its own reason; anything else that is not a regular file
// would block or never end (a FIFO, /dev/zero).
int RegularFileCheck(int fd, std::uint64_t& size) {
  struct stat info;
  // Asks the open descriptor, not the path, so the file checked is the very one that will be read,
  // even if the name is given to another meanwhile.
  if (fstat(fd, &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return kNotRegularFile;
  size = static_cast<std::uint64_t>(info.st_size);
  // Reads of a regular file then wait for the disk as reads should.
  const int flags = fcntl(fd, F_GETFL);
  if (flags != -1) (void)fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return 0;
}

// ---- writing in place ------------------------------------------------------

// What an export writes to without a temporary file; standard output is
// borrowed, never closed.
bool OpenInPlace(TextWriter& writer, const std::string& path) {
  writer.target = path;
  writer.inPlace = true;
  // Neither O_CREAT nor O_TRUNC is given: a name that has vanished is an error, and a regular file
  // that has taken its place keeps its contents until BeginInPlace has looked at it.
  writer.fd = path == "-" ? STDOUT_FILENO
                          : ActiveFileOps().open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC, 0);
  if (writer.fd >= 0) return true;
  writer.error = errno;
  return false;
}

void CloseInPlace(TextWriter& writer) {
  // A failure of close is recorded only when nothing failed earlier, so the first reason is the
  // one reported.
  if (writer.fd >= 0 && writer.target != "-" && ActiveFileOps().close(writer.fd) != 0 &&
      writer.error == 0) {
    writer.error = errno;
  }
  writer.fd = -1;
}

// A character device or a FIFO found under the name: written in place,
// unless a regular file took its place meanwhile.
bool BeginInPlace(TextWriter& writer, const std::string& path) {
  if (!OpenInPlace(writer, path)) return false;
  struct stat info;
  if (fstat(writer.fd, &info) == 0 && !S_ISREG(info.st_mode)) return true;
  CloseInPlace(writer);
  // BeginTextWrite sets inPlace back to false and clears any error that the close left.
  return BeginTextWrite(writer, path);
}

}  // namespace

// A write may take fewer bytes than asked, so the loop goes on from where it stopped. On success
// error is left as it was.
bool WriteAll(int fd, const char* data, std::size_t size, int& error) {
  while (size > 0) {
    long done = ActiveFileOps().write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    if (done == 0) {  // a write that makes no progress would loop forever
      error = EIO;
      return false;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

bool OpenTextReader(TextReader& reader, std::string_view path) {
  reader = {};
  reader.data = reader.buffer;
  // Drained until the open succeeds, so reading after a failed open finds the end at once.
  reader.drained = true;
  std::string name(path);
  reader.fd = ActiveFileOps().open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (reader.fd < 0) {
    reader.error = errno;
    return false;
  }
  reader.error = RegularFileCheck(reader.fd, reader.fileSize);
  if (reader.error != 0) {
    (void)ActiveFileOps().close(reader.fd);
    reader.fd = -1;
    return false;
  }
  reader.drained = false;
  return true;
}

void OpenTextBytes(TextReader& reader, const void* bytes, std::size_t size) {
  reader = {};
  reader.data = static_cast<const unsigned char*>(bytes);
  reader.size = size;
  // The whole block is already in data, so there is nothing to refill and the reader's own buffer
  // stays unused.
  reader.drained = true;
}

void CloseTextReader(TextReader& reader) {
  if (reader.fd >= 0) (void)ActiveFileOps().close(reader.fd);
  reader.fd = -1;
  reader.drained = true;
  // With pos at size and drained set, later reads give the end of the file. The error and
  // cancelled fields are kept for the caller to look at.
  reader.pos = reader.size;
}

// Call it only when pos has reached size: the new bytes overwrite the buffer, and any not yet
// taken would be lost. At the end of the file pos and size stay equal, so asking again gives the
// end again.
bool RefillTextReader(TextReader& reader) {
  if (reader.drained || reader.fd < 0) return false;
  long got = ReadRetrying(reader.fd, reader.buffer, sizeof reader.buffer);
  if (got <= 0) {
    if (got < 0) reader.error = errno;
    reader.drained = true;
    return false;
  }
  reader.data = reader.buffer;
  reader.size = static_cast<std::size_t>(got);
  reader.pos = 0;
  // Counted before the callback runs, so the callback can compare bytesRead with fileSize to show
  // progress.
  reader.bytesRead += static_cast<std::uint64_t>(got);
  if (reader.afterRefill != nullptr && !reader.afterRefill(reader, reader.afterRefillContext)) {
    reader.cancelled = true;
    reader.drained = true;
    // pos is 0 here as well, so the bytes just read are dropped and the stream is at its end.
    reader.size = 0;
    return false;
  }
  return true;
}

bool BeginTextWrite(TextWriter& writer, std::string_view target) {
  writer.fd = -1;
  writer.inPlace = false;
  writer.target.assign(target);
  writer.temp.clear();
  writer.used = 0;
  writer.error = 0;
  if (writer.target.empty()) {
    writer.error = ENOENT;
    return false;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = TempNameCandidate(writer.target);
    // O_EXCL refuses a name that exists, so no other file is overwritten. Just that refusal
    // (EEXIST) leads to another name, up to 100 times; any other error would meet the next name
    // too.
    int fd = ActiveFileOps().open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      writer.fd = fd;
      writer.temp = candidate;
      KeepTargetMode(fd, writer.target);
      return true;
    }
    if (errno != EEXIST) break;
  }
  writer.error = errno;
  return false;
}

bool BeginOutputWrite(TextWriter& writer, std::string_view target) {
  writer.fd = -1;
  writer.inPlace = false;
  writer.temp.clear();
  writer.used = 0;
  writer.error = 0;
  std::string path(target);
  if (path == "-") return OpenInPlace(writer, path);
  struct stat info;
  // Following the link first puts the temporary file beside the real file, and the rename then
  // replaces that file instead of the link.
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) path = ResolvedPath(path);
  if (path.empty() || (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))) {
    writer.error = ELOOP;  // a link that resolves to no file
    return false;
  }
  if (stat(path.c_str(), &info) != 0) {
    // Nothing has this name yet, so the output becomes a new regular file.
    if (errno == ENOENT) return BeginTextWrite(writer, path);
    writer.error = errno;
    return false;
  }
  if (S_ISREG(info.st_mode)) return BeginTextWrite(writer, path);
  if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return BeginInPlace(writer, path);
  writer.error = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
  return false;
}

// The buffer is flushed as soon as it is full, so there is room on each pass. With an empty
// buffer, 40000 bytes are copied as 32768, which are written out, and then 7232, which wait for
// the next flush.
void TextWrite(TextWriter& writer, std::string_view text) {
  if (writer.error != 0 || writer.fd < 0) return;
  while (!text.empty()) {
    std::size_t room = sizeof writer.buffer - writer.used;
    std::size_t take = text.size() < room ? text.size() : room;
    std::memcpy(writer.buffer + writer.used, text.data(), take);
    writer.used += take;
    text.remove_prefix(take);
    if (writer.used == sizeof writer.buffer) {
      FlushWriter(writer);
      if (writer.error != 0) return;
    }
  }
}

void TextWriteLineEnd(TextWriter& writer) { TextWrite(writer, "\r\n"); }

bool CommitTextWrite(TextWriter& writer) {
  // In place there is no temporary file to rename, and what was written has already reached the
  // target, so a failure can only be reported.
  if (writer.inPlace) {
    FlushWriter(writer);
    CloseInPlace(writer);
    return writer.error == 0;
  }
  if (writer.fd < 0) {
    // Without an earlier error this is a writer that was never begun or has already been committed
    // or abandoned.
    if (writer.error == 0) writer.error = EBADF;
    RemoveTemp(writer);
    return false;
  }
  FlushWriter(writer);
  // The sync must come before the rename; otherwise a crash could leave the target's name on a
  // file whose data never reached the disk.
  if (writer.error == 0 && ActiveFileOps().fsync(writer.fd) != 0) writer.error = errno;
  // The descriptor is gone after close whatever it reports.
  if (ActiveFileOps().close(writer.fd) != 0 && writer.error == 0) writer.error = errno;
  writer.fd = -1;
  // Skipped after any earlier error, so the old target stays whole.
  if (writer.error == 0 && ActiveFileOps().rename(writer.temp.c_str(), writer.target.c_str()) != 0)
    writer.error = errno;
  if (writer.error != 0) {
    RemoveTemp(writer);
    return false;
  }
  // The temporary name no longer exists; cleared, it cannot make a later abandon unlink something
  // else.
  writer.temp.clear();
  SyncDirectoryOf(writer.target);
  return true;
}

// Bytes still in the buffer are dropped, though those already written in place cannot be taken
// back. After a commit it finds no descriptor and no temporary name, and so changes nothing on
// disk.
void AbandonTextWrite(TextWriter& writer) {
  if (writer.inPlace) {
    CloseInPlace(writer);
  } else if (writer.fd >= 0) {
    (void)ActiveFileOps().close(writer.fd);
  }
  writer.fd = -1;
  writer.used = 0;
  RemoveTemp(writer);
}

std::string FileErrorReason(int error) {
  for (const ReasonText& reason : kReasons) {
    if (reason.error == error) return std::string(Tr(reason.text));
  }
  // An errno outside the table is reported by its number.
  return TrFill("chyba systemu %s", {std::to_string(error)});
}

int WriteFileAtomically(std::string_view path, std::string_view bytes) {
  auto writer = std::make_unique<TextWriter>();  // its buffer is too large for a stack
  if (BeginTextWrite(*writer, path)) {
    // The result needs no check here: a failed write is remembered in the writer and makes the
    // commit return false.
    TextWrite(*writer, bytes);
    if (CommitTextWrite(*writer)) return 0;
  }
  return writer->error;
}
