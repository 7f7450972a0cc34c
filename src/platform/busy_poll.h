#pragma once
// Keeping the program alive during long work outside the main loop (a load
// of a big file): the work calls these every so often instead of a key test.

// Takes the window's events without waiting (under the replay driver: `wait`
// lines and what follows them up to a key), and collapses the queued mouse
// events into the pointer's present state, as a dialog's key test does. Keys
// stay queued.
void BusyPoll();
// Reads every waiting key; true when one of them was Esc. The others are
// dropped, as a dialog drops the keys it does not know.
bool TakeEscKey();
