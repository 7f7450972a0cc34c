// What wasi-libc declares or the shared files call but the web build's C
// library does not define.

#include "platform/web/wasi_missing.h"

#include <sys/mman.h>

extern "C" int fchmod(int, mode_t) { return 0; }

// A paging hint (the record pool asks for huge pages); a page's memory takes none.
extern "C" int madvise(void*, size_t, int) { return 0; }
