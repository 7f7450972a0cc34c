#pragma once
// Memory for the board records. Big boards are walked whole on every pass,
// so their records are packed into large chunks that the system may back with
// huge pages: a board of 65,535 points then stays within the reach of the
// address-translation caches. Sanitizer builds use plain new and delete so
// that every use of a freed record is still caught; CUPREX_PLAIN_RECORDS in
// the environment does the same at run time (for valgrind).

#include <cstddef>

void* AllocateRecord(std::size_t bytes);
void FreeRecord(void* record, std::size_t bytes);
// Gives the chunks back once no record is held (after the teardown).
void ReleaseRecordPools();
