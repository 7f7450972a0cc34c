#include "platform/record_pool.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/fatal.h"

#if defined(__SANITIZE_ADDRESS__)
#define CUPREX_PLAIN_RECORDS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CUPREX_PLAIN_RECORDS 1
#endif
#endif

#ifdef CUPREX_PLAIN_RECORDS

void* AllocateRecord(std::size_t bytes) { return ::operator new(bytes); }
void FreeRecord(void* record, std::size_t) { ::operator delete(record); }
void ReleaseRecordPools() {}

#else

namespace {

constexpr std::size_t kHugeChunk = std::size_t{2} << 20;    // one huge page
constexpr std::size_t kFirstChunk = std::size_t{16} << 10;  // records of rare kinds stay small
constexpr std::size_t kGranule = 16;                        // keeps every record aligned
constexpr std::size_t kLargestPooled = 256;

struct FreeSlot {
  FreeSlot* next;
};

// Records of one rounded size.
struct SizeClass {
  FreeSlot* freeList = nullptr;         // freed slots, reused first
  char* cursor = nullptr;               // next never-used slot of the newest chunk
  char* end = nullptr;                  // end of the newest chunk
  std::size_t nextChunk = kFirstChunk;  // chunks double up to a huge page
  std::size_t live = 0;                 // slots handed out and not freed
};

SizeClass classes[kLargestPooled / kGranule + 1];  // by rounded size / kGranule
std::vector<void*> chunks;                         // every chunk, for ReleaseRecordPools

std::size_t ClassIndex(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }

// CUPREX_PLAIN_RECORDS in the environment turns the pool off at run time, so
// that memory checkers such as valgrind see every record as a block of its own.
bool PoolOff() {
  static const bool off = std::getenv("CUPREX_PLAIN_RECORDS") != nullptr;
  return off;
}

// Chunks grow with the number of records of their kind, so that a board
// with one group holds no huge page for it.
void NewChunk(SizeClass& c) {
  const std::size_t bytes = c.nextChunk;
  void* chunk =
      bytes == kHugeChunk ? std::aligned_alloc(kHugeChunk, kHugeChunk) : std::malloc(bytes);
  if (chunk == nullptr) FatalStop("Nedostatek pameti pro zaznamy", 203);
  if (bytes == kHugeChunk) madvise(chunk, kHugeChunk, MADV_HUGEPAGE);  // a hint; fine if refused
  chunks.push_back(chunk);
  c.cursor = static_cast<char*>(chunk);
  c.end = c.cursor + bytes;
  if (c.nextChunk < kHugeChunk) c.nextChunk *= 2;
}

}  // namespace

void* AllocateRecord(std::size_t bytes) {
  if (bytes > kLargestPooled || PoolOff()) return ::operator new(bytes);
  const std::size_t index = ClassIndex(bytes);
  SizeClass& c = classes[index];
  ++c.live;
  if (c.freeList != nullptr) {
    FreeSlot* slot = c.freeList;
    c.freeList = slot->next;
    return slot;
  }
  const std::size_t slotBytes = index * kGranule;
  if (c.cursor == nullptr || c.end - c.cursor < static_cast<std::ptrdiff_t>(slotBytes)) NewChunk(c);
  void* slot = c.cursor;
  c.cursor += slotBytes;
  return slot;
}

void FreeRecord(void* record, std::size_t bytes) {
  if (record == nullptr) return;
  if (bytes > kLargestPooled || PoolOff()) {
    ::operator delete(record);
    return;
  }
  SizeClass& c = classes[ClassIndex(bytes)];
  --c.live;
  c.freeList = new (record) FreeSlot{c.freeList};
}

void ReleaseRecordPools() {
  for (const SizeClass& c : classes) {
    if (c.live != 0) return;  // records still held: nothing may go
  }
  for (void* chunk : chunks) std::free(chunk);
  chunks.clear();
  chunks.shrink_to_fit();
  for (SizeClass& c : classes) c = SizeClass{};
}

#endif
