// libFuzzer target: any bytes load as a CUP file without crash, hang, leak or
// undefined behaviour, and leave consistent boards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "files/cup_reader_detail.h"
#include "model/records.h"
#include "model/state.h"

namespace {

// The counts and references that the rest of the editor relies on.
void CheckBoard(const Board* board) {
  std::uint32_t points = 0;
  for (const Point* p = board->points; p != nullptr; p = p->next) ++points;
  if (points != board->pointCount || points > kMaxPointsPerBoard) std::abort();
  for (const Connection* c = board->connections; c != nullptr; c = c->next) {
    if (c->pointA == nullptr || c->pointB == nullptr) std::abort();
    if (c->pointA->refCount == 0 || c->pointB->refCount == 0) std::abort();
  }
  for (const Group* g = board->groups; g != nullptr; g = g->next) {
    if (g->board != board || g->parent != nullptr) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LoadBoardFromBytes(data, size, "FUZZ.CUP");
  for (const Board* b = BoardList; b != nullptr; b = b->next) CheckBoard(b);
  if (currentBoard != BoardList && currentBoard != nullptr) std::abort();
  ReleaseBoardsBefore(nullptr);
  return 0;
}
