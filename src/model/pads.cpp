/*
 * Decides pads from a point's current connection count or its stored mark, so under PadRule::Ends
 * the answer changes as connections come and go.
 */
#include "model/pads.h"

bool IsPad(const Point& point, PadRule rule) {
  switch (rule) {
    case PadRule::Ends:
      // A refCount of 0, 1 or 3 makes a pad; exactly 2 does not.
      return point.refCount != 2;
    case PadRule::All:
      return true;
    case PadRule::None:
      return false;
    case PadRule::Marked:
      return point.markedPad;
  }
  return false;
}

bool HasMarkedPads(const Board& board) {
  for (const Point* p = board.points; p != nullptr; p = p->next) {
    if (p->markedPad) return true;
  }
  return false;
}
