#include "render/colours.h"

int PlainConnectionColour(const Board* board, const Connection* c) {
  return ConnectionColourOf(c, nullptr, board->connections);
}

int PlainPointColour(const Point* p) {
  // Points that E found with a single connection stay visible while they
  // still have just that one.
  if (p->danglingMark == 4 && p->refCount == 1) return 13;
  return 2;
}

int OutlineColour(const Outline* outline, const Group* group) {
  return outline->group == group ? 11 : 1;
}
