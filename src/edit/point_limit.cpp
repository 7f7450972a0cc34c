/*
 * Makes the editor's new points, checking the count first so that a full board gets a notice
 * instead.
 */
#include "edit/point_limit.h"

#include "edit/state.h"
#include "model/create.h"
#include "model/state.h"
#include "platform/state.h"
#include "platform/translation.h"

bool BoardCanTakePoint(const Board* board) {
  // Strictly below: the point made next may itself reach the limit.
  return board != nullptr && board->pointCount < kMaxPointsPerBoard;
}

void NewEditorPoint(Point*& point, Float48 x, Float48 y) {
  if (currentBoard == nullptr) return;
  if (!BoardCanTakePoint(currentBoard)) {
    notice = Tr(kPointLimitMessage);
    return;
  }
  NewPoint(point, currentBoard, currentGroup, x, y, 0);
}
