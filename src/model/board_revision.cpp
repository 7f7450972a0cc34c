/*
 * Stamps boards from one shared counter; a null board uses none up.
 */
#include "model/board_revision.h"

#include "model/state.h"

void NoteBoardChanged(Board* board) {
  if (board != nullptr) board->revision = ++revisionsGiven;
}
