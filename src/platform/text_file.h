#pragma once
// Board files as byte streams: buffered reading with the end-of-file rules of
// a DOS text file, and atomic writing (temporary file in the same directory,
// flush, sync, rename over the target) with CR LF line ends.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What reading gives at the end of a file; a byte 26 in a file ends it too.
inline constexpr unsigned char kEndOfFileChar = 26;
inline constexpr std::size_t kTextBufferSize = 32 * 1024;

// The reason of a reader that refused what it opened: not a regular file
// (a FIFO, a device, a socket). Never an errno value, which are positive.
inline constexpr int kNotRegularFile = -1;

struct TextReader {
  int fd = -1;                          // -1 when reading bytes from memory
  const unsigned char* data = nullptr;  // bytes not yet taken: data[pos..size)
  std::size_t size = 0;
  std::size_t pos = 0;
  bool drained = false;         // the file (or the memory block) has no more bytes
  int error = 0;                // errno of the first failure, 0 if none
  std::uint64_t fileSize = 0;   // the file's size when it was opened
  std::uint64_t bytesRead = 0;  // bytes read from the file so far
  // Called after every buffer read from the file; false ends the stream
  // there with `cancelled` set. Set after OpenTextReader.
  bool (*afterRefill)(const TextReader& reader, void* context) = nullptr;
  void* afterRefillContext = nullptr;
  bool cancelled = false;
  unsigned char buffer[kTextBufferSize];
};

// Opens the file without ever waiting (a FIFO or a terminal under the name
// would block a plain open) and takes only a regular file: false with
// reader.error set when it cannot be opened or is something else
// (EISDIR for a directory, kNotRegularFile for the rest).
bool OpenTextReader(TextReader& reader, std::string_view path);
// Reads from a block of memory that outlives the reader.
void OpenTextBytes(TextReader& reader, const void* bytes, std::size_t size);
void CloseTextReader(TextReader& reader);
// Fills the buffer when it is empty; false at the end or on a read failure
// (which sets reader.error and ends the stream).
bool RefillTextReader(TextReader& reader);

// No byte is left, or the next one is 26.
inline bool TextAtEnd(TextReader& reader) {
  if (reader.pos == reader.size && !RefillTextReader(reader)) return true;
  return reader.data[reader.pos] == kEndOfFileChar;
}

// The next byte; 26 at the end, without moving.
inline unsigned char TextReadChar(TextReader& reader) {
  if (TextAtEnd(reader)) return kEndOfFileChar;
  return reader.data[reader.pos++];
}

struct TextWriter {
  int fd = -1;
  bool inPlace = false;  // writes the target itself (a device, a FIFO, standard output)
  std::string target;    // the file that the commit replaces
  std::string temp;      // the temporary file beside it, empty when none exists
  std::size_t used = 0;
  int error = 0;  // errno of the first failure; later writes do nothing
  char buffer[kTextBufferSize];
};

// Creates the temporary file beside the target. False with writer.error set
// when it cannot be created; nothing is left on disk then.
bool BeginTextWrite(TextWriter& writer, std::string_view target);
// For an export's output, which must never replace what is not a regular
// file: as BeginTextWrite for a regular file or a new one; a symbolic link's
// target is written so (the link stays); a character device, a FIFO and "-"
// (standard output) are written in place, with no temporary file; anything
// else is refused (EISDIR for a directory, kNotRegularFile for the rest).
bool BeginOutputWrite(TextWriter& writer, std::string_view target);
void TextWrite(TextWriter& writer, std::string_view text);
void TextWriteLineEnd(TextWriter& writer);  // CR LF
// Flushes, syncs, closes and renames the temporary file over the target
// (written in place: flushes and closes).
// On any failure (now or in an earlier write) the temporary file is removed,
// the target stays as it was, and the result is false with writer.error set.
// A symbolic link as target is replaced by the file; what it pointed to is
// not touched.
bool CommitTextWrite(TextWriter& writer);
// Closes and removes the temporary file; the target is not touched.
void AbandonTextWrite(TextWriter& writer);

// Writes all of data to fd, again after EINTR; false with error set (errno,
// or EIO for a write that makes no progress) when it cannot.
bool WriteAll(int fd, const char* data, std::size_t size, int& error);

// The whole file at once, written as above: 0, or the errno of the failure.
int WriteFileAtomically(std::string_view path, std::string_view bytes);

// The system's reason for an errno value (or kNotRegularFile), Czech without
// diacritics.
std::string FileErrorReason(int error);
