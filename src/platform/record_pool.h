#pragma once
// Memory for the board records. Big boards are walked whole on every pass,
// so their records are packed into large chunks that the system may back with
// huge pages: a board of 65,535 points then stays within the reach of the
// address-translation caches. The memory checkers see every record as a block
// of its own: AddressSanitizer through its manual poisoning, valgrind's
// memcheck through its client requests, so the pool they check is the one the
// program runs with.

#include <cstddef>

void* AllocateRecord(std::size_t bytes);
void FreeRecord(void* record, std::size_t bytes);
// Gives the chunks back once no record is held (after the teardown).
void ReleaseRecordPools();
// How many freed slots of one size wait before they are handed out again:
// none normally (the slot freed last comes back first, while it is in the
// caches); under AddressSanitizer or valgrind a long queue, so that a use of
// a freed record is still caught after later records took its place.
std::size_t FreedSlotsHeld();
