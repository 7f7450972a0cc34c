#pragma once
// Lets a backend add its own sound to the text screen's bell (BEL is written
// to standard output either way).

// nullptr removes the hook.
void SetBellHook(void (*hook)());
