#pragma once

#include "engine/core/Fwd.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Times every frame of a World for benchmarks: wall time and this thread's
// CPU time from the start of one frame's input phase to the next's (so a
// windowed frame includes its present), and the wall-clock moment the second
// frame began, which is just after the first frame was shown. Kept in memory
// and written when the World goes, one line a frame, in microseconds.
class FrameTimeLog {
public:
    static FrameTimeLog& Install(World& world, std::filesystem::path file);
    ~FrameTimeLog();

private:
    FrameTimeLog(World& world, std::filesystem::path file);
    void Mark();

    struct Sample {
        uint32_t WallUs;
        uint32_t CpuUs;
    };
    World& _world;
    std::filesystem::path _file;
    int64_t _hook = 0;
    int64_t _lastWallNs = -1;
    int64_t _lastCpuNs = 0;
    int64_t _firstShownUnixNs = 0;
    std::vector<Sample> _samples;
};

}  // namespace engine
