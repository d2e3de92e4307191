#pragma once
// How the process's heap treats large blocks. Called once, first thing in
// the app's entry (and in whatever measures the app as it runs).

#include <malloc.h>

namespace tam::platform {

// Decoded pictures and sounds are large and freed as soon as they are
// uploaded. glibc raises its mapping threshold after each such free, so
// later ones land on the heap, which it seldom gives back: at the beach
// that kept about 11 MiB resident for nothing. A fixed threshold keeps
// every large block in its own mapping, returned when freed.
//
// The free top of the heap, though, is kept up to a size: the GL driver
// takes and frees a few hundred KiB of small blocks in every frame that
// something moves, and with glibc's 128 KiB each frame gave those pages
// back and faulted them in again (a tenth of a core with the snowman's
// flakes falling, in the app's own thread).
inline void returnLargeBlocks()
{
    constexpr int largeBlock = 128 * 1024;
    constexpr int keptHeapTop = 2 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, keptHeapTop);
}

}  // namespace tam::platform
