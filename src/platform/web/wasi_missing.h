#pragma once
// POSIX calls that wasi-libc lacks, declared for the files that the web
// build shares with the desktop one (the web build includes this header in
// every file, so those files stay as they are).

#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

// WASI files have no permission bits: succeeds and changes nothing.
int fchmod(int fd, mode_t mode);

#ifdef __cplusplus
}
#endif
