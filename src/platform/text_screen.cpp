// The text screen: CP852 text converted to UTF-8 and written to standard
// output through one buffer. The freeing log can run to hundreds of thousands
// of lines, so ASCII is copied in runs, the upper half converted by a table,
// and output goes out in large writes; every write is checked.

#include "platform/text_screen.h"

#include <errno.h>
#include <iconv.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/fatal.h"
#include "platform/translation.h"

namespace {

constexpr int kOutputErrorCode = 101;
constexpr int kConversionErrorCode = 102;
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kBell = 7;

char buffer[kBufferSize];      // UTF-8 waiting to be written
std::size_t buffered = 0;      // bytes used in buffer
bool outputFailed = false;     // a write failed; later output is dropped
bool prepared = false;         // the conversion table is built
char upperUtf8[128][4];        // UTF-8 of CP852 bytes 0x80..0xFF
std::size_t upperLength[128];  // bytes used in each upperUtf8 entry
void (*bellHook)() = nullptr;  // the backend's own sound for BEL

bool WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Drops what is left, so that the report of the failure itself (FatalStop
// flushes the text screen) does not fail again.
void Flush() {
  if (outputFailed) {
    buffered = 0;
    return;
  }
  if (buffered == 0) return;
  const bool ok = WriteAll(buffer, buffered);
  buffered = 0;
  if (!ok) {
    outputFailed = true;
    FatalStop(TrFill("Chyba vystupu na obrazovku: %s", {std::strerror(errno)}), kOutputErrorCode);
  }
}

// Output that no one flushed is still written when the program ends.
void FlushAtExit() { Flush(); }

// In a fatal stop the first reason is the one reported, so a flush that
// fails there only drops the rest: the hooks after it still run.
void FlushInFatalStop() {
  if (!outputFailed && buffered > 0 && !WriteAll(buffer, buffered)) outputFailed = true;
  buffered = 0;
}

// CP852 is a single-byte code page, so converting each upper byte once gives
// the whole conversion; the lower half is ASCII.
void Prepare() {
  if (prepared) return;
  prepared = true;
  // A closed pipe must show up as a failed write, not end the program unannounced.
  signal(SIGPIPE, SIG_IGN);
  iconv_t cd = iconv_open("UTF-8", "CP852");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    FatalStop(TrFill("Nelze prevadet text z CP852: %s", {std::strerror(errno)}),
              kConversionErrorCode);
  }
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    char in = static_cast<char>(byte);
    char* inPtr = &in;
    std::size_t inLeft = 1;
    char* outPtr = upperUtf8[byte - 0x80];
    std::size_t outLeft = sizeof upperUtf8[0];
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      upperUtf8[byte - 0x80][0] = '?';  // a byte without a character
      outLeft = sizeof upperUtf8[0] - 1;
    }
    upperLength[byte - 0x80] = sizeof upperUtf8[0] - outLeft;
  }
  iconv_close(cd);
  std::atexit(FlushAtExit);
  // A stop on a failure still shows the report written so far.
  AddFatalHook(FlushInFatalStop);
}

void Append(const char* data, std::size_t size) {
  while (buffered + size > kBufferSize) {
    const std::size_t room = kBufferSize - buffered;
    std::memcpy(buffer + buffered, data, room);
    buffered = kBufferSize;
    data += room;
    size -= room;
    Flush();
  }
  std::memcpy(buffer + buffered, data, size);
  buffered += size;
}

// The end of the run of ASCII bytes that starts at `from`, eight at a time.
const char* AsciiRunEnd(const char* from, const char* end) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  while (end - from >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, from, sizeof word);
    if ((word & kHighBits) != 0) break;
    from += 8;
  }
  while (from < end && static_cast<unsigned char>(*from) < 0x80) ++from;
  return from;
}

}  // namespace

// ASCII runs are copied whole; only the upper bytes go through the table.
void TextWrite(std::string_view cp852) {
  Prepare();
  const char* from = cp852.data();
  const char* const end = from + cp852.size();
  while (from < end) {
    const char* runEnd = AsciiRunEnd(from, end);
    Append(from, static_cast<std::size_t>(runEnd - from));
    if (runEnd == end) break;
    const auto byte = static_cast<unsigned char>(*runEnd);
    Append(upperUtf8[byte - 0x80], upperLength[byte - 0x80]);
    from = runEnd + 1;
  }
}

void TextWriteLine(std::string_view cp852) {
  TextWrite(cp852);
  Append("\n", 1);
}

// The bell is heard at once, not when the buffer next fills. A bell that
// cannot be written (standard output full, closed or a broken pipe) is only
// a beep not heard: it never stops the editor. The report may still fail.
void TextBell() {
  Prepare();
  Flush();
  (void)WriteAll(&kBell, 1);
  if (bellHook != nullptr) bellHook();
}

void TextBeep() {
  const ssize_t ignored = write(STDERR_FILENO, &kBell, 1);
  (void)ignored;
  if (bellHook != nullptr) bellHook();
}

void TextFlush() { Flush(); }

void SetBellHook(void (*hook)()) { bellHook = hook; }
