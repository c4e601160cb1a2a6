#include "engine/platform/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void HeapTuning::KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Free space at the top of the heap is given back only past 64 MB, and
    // blocks up to 32 MB (the allocator's largest choice) come from the heap
    // rather than from a mapping of their own, which would be unmapped on free.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}

}  // namespace engine
