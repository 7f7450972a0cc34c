#pragma once
// The accounted heap: a fixed capacity minus the bytes held by the program's
// records, each counted as its nominal size rounded up to a multiple of 8.

#include <cstdint>

inline constexpr std::int32_t kHeapCapacity = 64 * 1024 * 1024;

std::int32_t HeapFree();
// Charges a record of the given nominal size; stops the program when the
// accounted heap cannot hold it.
void HeapTake(int nominalSize);
void HeapGive(int nominalSize);
// Whether a record of that size still fits.
bool HeapCanTake(int nominalSize);
void HeapReset();  // tests only
