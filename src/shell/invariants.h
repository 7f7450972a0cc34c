#pragma once
// Consistency checks of the board model, run after every main-loop pass in
// builds with CUPREX_INVARIANTS; a no-op otherwise.

void CheckInvariants();
