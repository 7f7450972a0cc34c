// libFuzzer target: any bytes load as a CUP file without crash, hang, leak or
// undefined behaviour, and leave consistent boards (BoardFault, the checks of
// the sanitizer build; this target is built with CUPREX_INVARIANTS) whose
// records all go when they are freed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "files/cup_reader_detail.h"
#include "model/board_fault.h"
#include "model/records.h"
#include "model/state.h"
#include "platform/heap.h"

#ifndef CUPREX_INVARIANTS
#error "the fuzzer checks the boards as the sanitizer build does: build it with CUPREX_INVARIANTS"
#endif

namespace {

[[noreturn]] void Violated(const char* what) {
  std::fprintf(stderr, "cup_reader_fuzz: invariant violated: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::int32_t heapBefore = HeapFree();
  LoadBoardFromBytes(data, size, "FUZZ.CUP");
  for (const Board* b = BoardList; b != nullptr; b = b->next) {
    if (const char* fault = BoardFault(b)) Violated(fault);
  }
  if (currentBoard != BoardList && currentBoard != nullptr) Violated("the loaded board is current");
  ReleaseBoardsBefore(nullptr);
  // The records live in the pool's chunks, where LeakSanitizer cannot tell a
  // lost one: the accounted heap, which counts every record, can.
  if (HeapFree() != heapBefore) Violated("every record read is freed with its board");
  return 0;
}
