/*
 * Measures frames from a hook in the World's input phase: each call takes the time since the
 * previous one and keeps it in memory, and the destructor writes them all out.
 */
#include "engine/platform/FrameTimeLog.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <ctime>
#include <fstream>
#include <memory>

namespace engine {

namespace {
int64_t Now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}
}  // namespace

FrameTimeLog& FrameTimeLog::Install(World& world, std::filesystem::path file) {
    // The constructor is private, so make_unique could not call it.
    return world.Own(std::unique_ptr<FrameTimeLog>(new FrameTimeLog(world, std::move(file))));
}

FrameTimeLog::FrameTimeLog(World& world, std::filesystem::path file)
    : _world(world), _file(std::move(file)) {
    _hook = world.AddHook(Phase::Input, [this] { Mark(); });
}

void FrameTimeLog::Mark() {
    const int64_t wall = Now(CLOCK_MONOTONIC);
    const int64_t cpu = Now(CLOCK_THREAD_CPUTIME_ID);
    // The first call only sets the starting point, so 100 calls give 99 samples.
    if (_lastWallNs >= 0) {
        if (_samples.empty()) _firstShownUnixNs = Now(CLOCK_REALTIME);
        // Nanoseconds become whole microseconds, rounded down: 16,666,900 is kept as 16666.
        _samples.push_back({static_cast<uint32_t>((wall - _lastWallNs) / 1000),
                            static_cast<uint32_t>((cpu - _lastCpuNs) / 1000)});
    }
    _lastWallNs = wall;
    _lastCpuNs = cpu;
}

FrameTimeLog::~FrameTimeLog() {
    // The hook captures this object, so it must go before the object does.
    _world.RemoveHook(_hook);
    std::ofstream out(_file, std::ios::trunc);
    out << "first_shown_unix_ns " << _firstShownUnixNs << "\n";
    for (const Sample& s : _samples) out << s.WallUs << ' ' << s.CpuUs << '\n';
    if (!out.flush()) Log::Error("the frame times cannot be written to ", _file.string());
}

}  // namespace engine
