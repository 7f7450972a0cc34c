#pragma once
// The autosave: while the current board is modified, its recovery copy
// (files/recovery.h) is brought up to date at most CUPREX_AUTOSAVE_SECONDS
// (60 unless set; 0 turns it off) after the first change that the copy does
// not hold yet, between passes, never in the middle of an edit.

// Reads the interval; a value that is no number of seconds is said on
// standard error and the default is kept.
void ResetAutosave();
// Once per main-loop pass, after it.
void AutosaveBetweenPasses();
