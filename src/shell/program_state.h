#pragma once
// The whole program back in its state before start-up, for the tests and the
// benchmarks that run one scenario after another in one process.

// Frees every board without a log and resets the globals of every module, the
// keyboard, the mouse, the accounted heap, the file-system table and the
// backend (none installed, no bell hook).
void ResetProgramState();
