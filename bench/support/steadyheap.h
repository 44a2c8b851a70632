#pragma once

// Freed memory stays with the process, so that every run of a benchmark
// that builds large documents or lists measures the work on them rather
// than the kernel handing out fresh pages (which else depends on what ran
// before).

#include <malloc.h>

namespace benchsupport {

inline void KeepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

}  // namespace benchsupport
