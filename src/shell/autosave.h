#pragma once
// The autosave: the recovery copy (files/recovery.h) of every modified
// board, current or not, is brought up to date at most
// CUPREX_AUTOSAVE_SECONDS (60 unless set; 0 turns it off) after the first
// change that no copy holds yet, between passes, never in the middle of an
// edit. A copy that cannot be written is said once on the message line (and
// at the end on standard error); the next interval tries again.

// Reads the interval; a value that is no number of seconds is said on
// standard error and the default is kept.
void ResetAutosave();
// Once per main-loop pass, after it.
void AutosaveBetweenPasses();
