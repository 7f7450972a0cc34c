// The accounted heap. The records are ordinary allocations; only the figure
// is modelled, so every free-heap number the program shows is reproducible.

#include "platform/heap.h"

#include <cstdint>

#include "platform/fatal.h"
#include "platform/state.h"
#include "platform/translation.h"

std::int32_t heapAtStart = 0;

namespace {

constexpr int kHeapOverflowCode = 203;

std::int64_t heldBytes = 0;  // sum of the rounded sizes of the records held

std::int64_t Rounded(int nominalSize) {
  if (nominalSize <= 0) return 0;
  return (std::int64_t{nominalSize} + 7) / 8 * 8;
}

}  // namespace

std::int32_t HeapFree() { return static_cast<std::int32_t>(kHeapCapacity - heldBytes); }

bool HeapCanTake(int nominalSize) { return heldBytes + Rounded(nominalSize) <= kHeapCapacity; }

void HeapTake(int nominalSize) {
  if (!HeapCanTake(nominalSize)) FatalStop(N_("Halda je vycerpana"), kHeapOverflowCode);
  heldBytes += Rounded(nominalSize);
}

// Giving back more than is held would be a bookkeeping fault elsewhere; the
// figure never rises above the capacity.
void HeapGive(int nominalSize) {
  heldBytes -= Rounded(nominalSize);
  if (heldBytes < 0) heldBytes = 0;
}

void HeapReset() { heldBytes = 0; }
