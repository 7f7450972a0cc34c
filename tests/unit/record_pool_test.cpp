// The record pool: freed slots come back, chunks grow up to huge pages and
// never overlap, and under AddressSanitizer a use of a pooled record that is
// no longer handed out is caught. Each test uses a size of its own, which no
// board record has, so that what others left in the pool does not count.
#include "platform/record_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

TEST(RecordPool, AFreedSlotComesBackAfterTheHeldOnes) {
  constexpr std::size_t kBytes = 200;
  void* const freed = AllocateRecord(kBytes);
  FreeRecord(freed, kBytes);
  for (std::size_t i = 0; i < FreedSlotsHeld(); ++i) {
    void* other = AllocateRecord(kBytes);
    ASSERT_NE(other, freed) << "after " << i << " of " << FreedSlotsHeld() << " held slots";
    FreeRecord(other, kBytes);
  }
  void* const again = AllocateRecord(kBytes);
  EXPECT_EQ(again, freed);
  FreeRecord(again, kBytes);
}

// Slots in a chunk follow each other; the first chunk of a size is small
// (16 KiB), each next one twice as large up to one huge page (2 MiB, on its
// own huge page).
TEST(RecordPool, ChunksDoubleUpToHugePagesAndNeverOverlap) {
  constexpr std::size_t kBytes = 232;
  constexpr std::size_t kSlot = 240;
  std::vector<std::size_t> chunkBytes;
  std::size_t total = 0;
  for (std::size_t bytes = 16 << 10; chunkBytes.size() < 10;
       bytes = std::min(bytes * 2, kHugePage)) {
    chunkBytes.push_back(bytes);
    total += bytes / kSlot;
  }
  std::vector<unsigned char*> records;
  for (std::size_t i = 0; i < total; ++i) {
    records.push_back(static_cast<unsigned char*>(AllocateRecord(kBytes)));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(records.back()) % 16, 0u);
    std::memset(records.back(), static_cast<int>(i % 251), kBytes);
  }
  std::size_t at = 0;
  for (std::size_t chunk = 0; chunk < chunkBytes.size(); ++chunk) {
    const std::size_t slots = chunkBytes[chunk] / kSlot;
    if (chunkBytes[chunk] == kHugePage) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(records[at]) % kHugePage, 0u) << "chunk " << chunk;
    }
    for (std::size_t i = 1; i < slots; ++i) {
      ASSERT_EQ(records[at + i], records[at + i - 1] + kSlot)
          << "chunk " << chunk << ", slot " << i;
    }
    at += slots;
    if (at < total) {
      EXPECT_NE(records[at], records[at - 1] + kSlot) << "chunk " << chunk << " ends";
    }
  }
  for (std::size_t i = 0; i < total; ++i) {
    for (std::size_t b = 0; b < kBytes; ++b) {
      ASSERT_EQ(records[i][b], i % 251) << "record " << i << " was written over";
    }
  }
  // Freed, they serve as many records again, but for the slots that are held.
  const std::set<unsigned char*> before(records.begin(), records.end());
  for (unsigned char* r : records) FreeRecord(r, kBytes);
  std::size_t fresh = 0;
  for (unsigned char*& r : records) {
    r = static_cast<unsigned char*>(AllocateRecord(kBytes));
    fresh += before.count(r) == 0 ? 1 : 0;
  }
  EXPECT_EQ(fresh, std::min(FreedSlotsHeld(), total));
  for (unsigned char* r : records) FreeRecord(r, kBytes);
}

#if defined(__SANITIZE_ADDRESS__)
#define CUPREX_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CUPREX_TEST_ASAN 1
#endif
#endif

struct MisUse {
  const char* what;
  void (*run)();
};

constexpr std::size_t kMisUsed = 170;  // in a slot of 176 bytes

const MisUse kMisUses[] = {
    {"a read of a freed record",
     [] {
       auto* r = static_cast<volatile unsigned char*>(AllocateRecord(kMisUsed));
       FreeRecord(const_cast<unsigned char*>(r), kMisUsed);
       (void)r[8];
     }},
    // Reused at once, the slot would hold the next record by now.
    {"a read of a freed record after another of its size was made",
     [] {
       auto* r = static_cast<volatile unsigned char*>(AllocateRecord(kMisUsed));
       FreeRecord(const_cast<unsigned char*>(r), kMisUsed);
       (void)AllocateRecord(kMisUsed);
       (void)r[0];
     }},
    {"a write past the end of a record, within its slot",
     [] {
       auto* r = static_cast<volatile unsigned char*>(AllocateRecord(kMisUsed));
       r[kMisUsed] = 1;
     }},
    {"a write to a slot never handed out",
     [] {
       auto* r = static_cast<volatile unsigned char*>(AllocateRecord(kMisUsed));
       r[176 + 16] = 1;
     }},
};

TEST(RecordPoolDeathTest, AddressSanitizerCatchesUsesOfSlotsNotHandedOut) {
#ifndef CUPREX_TEST_ASAN
  GTEST_SKIP() << "only AddressSanitizer sees inside the pool's chunks";
#endif
  for (const MisUse& m : kMisUses) {
    EXPECT_DEATH(m.run(), "AddressSanitizer: use-after-poison") << m.what;
  }
}

}  // namespace
