#include "platform/record_pool.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/fatal.h"
#include "platform/translation.h"

#if defined(__SANITIZE_ADDRESS__)
#define CUPREX_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CUPREX_POOL_ASAN 1
#endif
#endif

#ifdef CUPREX_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif
// The desktop build always has it (CMakeLists.txt); the client requests cost a
// few instructions outside valgrind.
#ifdef CUPREX_MEMCHECK
#include <valgrind/memcheck.h>
#endif

namespace {

constexpr std::size_t kHugeChunk = std::size_t{2} << 20;    // one huge page
constexpr std::size_t kFirstChunk = std::size_t{16} << 10;  // records of rare kinds stay small
constexpr std::size_t kGranule = 16;                        // keeps every record aligned
constexpr std::size_t kLargestPooled = 256;
constexpr std::size_t kHeldUnderCheckers = 8192;  // freed slots per size kept poisoned

struct FreeSlot {
  FreeSlot* next;
};

// Records of one rounded size.
struct SizeClass {
  FreeSlot* freeList = nullptr;         // freed slots, reused first
  FreeSlot* heldFirst = nullptr;        // freed slots waiting (FreedSlotsHeld), oldest first
  FreeSlot* heldLast = nullptr;         // the newest of them
  std::size_t held = 0;                 // how many wait
  char* cursor = nullptr;               // next never-used slot of the newest chunk
  char* end = nullptr;                  // end of the newest chunk
  std::size_t nextChunk = kFirstChunk;  // chunks double up to a huge page
  std::size_t live = 0;                 // slots handed out and not freed
};

struct Chunk {
  void* memory;
  std::size_t bytes;
};

SizeClass classes[kLargestPooled / kGranule + 1];  // by rounded size / kGranule

// Every chunk, for ReleaseRecordPools. Never destroyed: records may still be
// held when the program ends without the teardown, and the leak checkers,
// which look after the static destructors, must still find their chunks.
std::vector<Chunk>& Chunks() {
  static std::vector<Chunk>* const chunks = new std::vector<Chunk>();
  return *chunks;
}

std::size_t ClassIndex(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }

#ifdef CUPREX_POOL_ASAN
constexpr bool kAsan = true;
#else
constexpr bool kAsan = false;
#endif
// Whether memcheck runs the program, found with the first chunk (before any
// slot is handed out): outside it the client requests are skipped.
bool underValgrind = false;

// ---- what the memory checkers see -------------------------------------------
// A chunk is unaddressable but for the records handed out (and, under
// AddressSanitizer, but for their own bytes: the rest of a slot stays
// poisoned). The pool reads and writes the link of a free slot between
// OpenLink and CloseLink.

void HideChunk(void* chunk, std::size_t bytes) {
#ifdef CUPREX_POOL_ASAN
  ASAN_POISON_MEMORY_REGION(chunk, bytes);
#endif
#ifdef CUPREX_MEMCHECK
  if (underValgrind) VALGRIND_MAKE_MEM_NOACCESS(chunk, bytes);
#endif
  (void)chunk, (void)bytes;
}

void ShowChunk(void* chunk, std::size_t bytes) {
#ifdef CUPREX_POOL_ASAN
  ASAN_UNPOISON_MEMORY_REGION(chunk, bytes);
#endif
#ifdef CUPREX_MEMCHECK
  if (underValgrind) VALGRIND_MAKE_MEM_UNDEFINED(chunk, bytes);
#endif
  (void)chunk, (void)bytes;
}

void HandOut(void* slot, std::size_t bytes) {
#ifdef CUPREX_POOL_ASAN
  ASAN_UNPOISON_MEMORY_REGION(slot, bytes);
#endif
#ifdef CUPREX_MEMCHECK
  if (underValgrind) VALGRIND_MALLOCLIKE_BLOCK(slot, bytes, 0, 0);
#endif
  (void)slot, (void)bytes;
}

void TakeBack(void* slot, std::size_t slotBytes) {
#ifdef CUPREX_POOL_ASAN
  ASAN_POISON_MEMORY_REGION(slot, slotBytes);
#endif
#ifdef CUPREX_MEMCHECK
  if (underValgrind) VALGRIND_FREELIKE_BLOCK(slot, 0);
#endif
  (void)slot, (void)slotBytes;
}

FreeSlot* OpenLink(void* slot) {
#ifdef CUPREX_POOL_ASAN
  ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(FreeSlot));
#endif
#ifdef CUPREX_MEMCHECK
  if (underValgrind) VALGRIND_MAKE_MEM_DEFINED(slot, sizeof(FreeSlot));
#endif
  return static_cast<FreeSlot*>(slot);
}

void CloseLink(void* slot) {
#ifdef CUPREX_POOL_ASAN
  ASAN_POISON_MEMORY_REGION(slot, sizeof(FreeSlot));
#endif
#ifdef CUPREX_MEMCHECK
  if (underValgrind) VALGRIND_MAKE_MEM_NOACCESS(slot, sizeof(FreeSlot));
#endif
  (void)slot;
}

FreeSlot* NextOf(FreeSlot* slot) {
  FreeSlot* next = OpenLink(slot)->next;
  CloseLink(slot);
  return next;
}

// The slot's record is gone: a FreeSlot lives in its place.
void SetNext(void* slot, FreeSlot* next) {
  new (OpenLink(slot)) FreeSlot{next};
  CloseLink(slot);
}

// ---- the pool ---------------------------------------------------------------

// Chunks grow with the number of records of their kind, so that a board
// with one group holds no huge page for it.
void NewChunk(SizeClass& c) {
  const std::size_t bytes = c.nextChunk;
  void* chunk =
      bytes == kHugeChunk ? std::aligned_alloc(kHugeChunk, kHugeChunk) : std::malloc(bytes);
  if (chunk == nullptr) FatalStop(N_("Nedostatek pameti pro zaznamy"), 203);
#ifdef CUPREX_MEMCHECK
  underValgrind = RUNNING_ON_VALGRIND != 0;
#endif
  if (bytes == kHugeChunk) madvise(chunk, kHugeChunk, MADV_HUGEPAGE);  // a hint; fine if refused
  HideChunk(chunk, bytes);
  Chunks().push_back({chunk, bytes});
  // Under memcheck no record starts where its chunk does: it would take a
  // record's free for the chunk's (they would share the address).
  c.cursor = static_cast<char*>(chunk) + (underValgrind ? kGranule : 0);
  c.end = c.cursor + bytes;
  if (c.nextChunk < kHugeChunk) c.nextChunk *= 2;
}

// Under the memory checkers a freed slot waits behind kHeldUnderCheckers
// others before it joins the free list.
void Hold(SizeClass& c, FreeSlot* slot) {
  SetNext(slot, nullptr);
  if (c.heldLast != nullptr) {
    SetNext(c.heldLast, slot);
  } else {
    c.heldFirst = slot;
  }
  c.heldLast = slot;
  if (++c.held <= kHeldUnderCheckers) return;
  FreeSlot* oldest = c.heldFirst;
  c.heldFirst = NextOf(oldest);
  if (c.heldFirst == nullptr) c.heldLast = nullptr;
  --c.held;
  SetNext(oldest, c.freeList);
  c.freeList = oldest;
}

}  // namespace

std::size_t FreedSlotsHeld() {
#ifdef CUPREX_MEMCHECK
  if (RUNNING_ON_VALGRIND) return kHeldUnderCheckers;
#endif
  return kAsan ? kHeldUnderCheckers : 0;
}

void* AllocateRecord(std::size_t bytes) {
  if (bytes > kLargestPooled) return ::operator new(bytes);
  const std::size_t index = ClassIndex(bytes);
  SizeClass& c = classes[index];
  ++c.live;
  void* slot = c.freeList;
  if (slot != nullptr) {
    c.freeList = NextOf(c.freeList);
  } else {
    const std::size_t slotBytes = index * kGranule;
    if (c.cursor == nullptr || c.end - c.cursor < static_cast<std::ptrdiff_t>(slotBytes)) {
      NewChunk(c);
    }
    slot = c.cursor;
    c.cursor += slotBytes;
  }
  HandOut(slot, bytes);
  return slot;
}

void FreeRecord(void* record, std::size_t bytes) {
  if (record == nullptr) return;
  if (bytes > kLargestPooled) {
    ::operator delete(record);
    return;
  }
  const std::size_t index = ClassIndex(bytes);
  SizeClass& c = classes[index];
  --c.live;
  TakeBack(record, index * kGranule);
  FreeSlot* slot = static_cast<FreeSlot*>(record);
  if (kAsan || underValgrind) {
    Hold(c, slot);
    return;
  }
  SetNext(slot, c.freeList);
  c.freeList = slot;
}

void ReleaseRecordPools() {
  for (const SizeClass& c : classes) {
    if (c.live != 0) return;  // records still held: nothing may go
  }
  std::vector<Chunk>& chunks = Chunks();
  for (const Chunk& chunk : chunks) {
    ShowChunk(chunk.memory, chunk.bytes);
    std::free(chunk.memory);
  }
  chunks.clear();
  chunks.shrink_to_fit();
  for (SizeClass& c : classes) c = SizeClass{};
}
