#pragma once

// Freed memory stays with the process, so that every run of a benchmark
// that builds large documents or lists measures the work on them rather
// than the kernel handing out fresh pages (which else depends on what ran
// before).

#include <malloc.h>

#include <cstdlib>

namespace benchsupport {

inline void KeepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// The allocator keeps many small blocks freed together aside and sorts them
// back in at its next request of a kilobyte or more. A benchmark that frees
// a large list between its timed runs calls this first, so that the sorting
// counts as part of the freeing rather than of the next run.
inline void SettleFreedBlocks()
{
    void* volatile block = malloc(4096);
    free(block);
}

// Hands the memory freed so far back to the kernel, so that a benchmark
// that measures into fresh memory, as at start-up, pays for fresh pages
// however much an earlier one freed.
inline void ReturnFreedMemory()
{
    malloc_trim(0);
}

}  // namespace benchsupport
