#pragma once
// Board revisions: drawing and hit testing keep what they found for as long
// as the board's revision stands.

#include "model/records.h"

// Something that drawing or hit testing sees changed on the board: records
// made, freed or moved (the model's operations say so themselves), or the
// net or dangling marks, which are plain fields. Gives the board a revision
// that no board has had before.
void NoteBoardChanged(Board* board);
