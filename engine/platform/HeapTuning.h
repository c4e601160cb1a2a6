#pragma once

namespace engine {

// How the C library's allocator hands memory back to the system. By default
// it gives the top of the heap back as soon as a large block there is freed,
// and a frame's temporaries (draw lists, the driver's vertex and bin buffers)
// are freed at the end of every frame and asked for again in the next: each
// frame then pays page faults and unmapping for the same few megabytes. The
// game keeps what it freed for reuse instead. Call once, at start.
class HeapTuning {
public:
    static void KeepFreedMemoryForReuse();
};

}  // namespace engine
