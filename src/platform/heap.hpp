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
inline void returnLargeBlocks()
{
    constexpr int largeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
}

}  // namespace tam::platform
