#include "engine/routine/Routine.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
// Clocks accumulate in doubles; a wait of 0.1 s at 1/60 s steps must end on
// the sixth frame, not the seventh, so allow for rounding.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

Scheduler*& Scheduler::Current() {
    static Scheduler* current = nullptr;
    return current;
}

void Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation && p.task) {
        // Hand control back to the awaiting routine; the scheduler's step
        // loop resumes it, so nested routines never deepen the stack.
        p.task->current = p.continuation;
        p.task->stepNow = true;
    } else if (p.task) {
        p.task->finished = true;
    }
}

RoutineHandle Scheduler::Start(Routine routine, const void* owner) {
    if (!routine.valid()) return {};
    auto task = std::make_shared<RoutineTask>();
    task->owner = owner;
    routine.handle().promise().task = task.get();
    task->current = routine.handle();
    task->root = std::move(routine);
    _tasks.push_back(task);
    RoutineHandle handle(task);
    // The first segment runs now, synchronously.
    Step(*task);
    return handle;
}

void Scheduler::Step(RoutineTask& task) {
    task.running = true;
    Scheduler* previous = Current();
    Current() = this;
    do {
        task.stepNow = false;
        task.wait = WaitKind::None;
        task.current.resume();
        if (task.root.handle().promise().exception && task.root.done()) break;
    } while (task.stepNow && !task.stopRequested && !task.finished);
    Current() = previous;
    task.running = false;
    if (auto& ex = task.root.handle().promise().exception) {
        try {
            std::rethrow_exception(ex);
        } catch (const std::exception& e) {
            Log::Error("routine failed: ", e.what());
        } catch (...) {
            Log::Error("routine failed with an unknown exception");
        }
        ex = nullptr;
        task.finished = true;
    }
    if (task.finished || task.stopRequested) Finish(task);
}

void Scheduler::Finish(RoutineTask& task) {
    task.finished = true;
    task.until = nullptr;
    task.root = Routine();  // destroys the whole chain of frames
    _needsCompact = true;
}

void Scheduler::Stop(const RoutineHandle& handle) {
    auto task = handle.task().lock();
    if (!task || task->finished) return;
    task->stopRequested = true;
    // A routine that stops itself is torn down when it next suspends.
    if (!task->running) Finish(*task);
}

void Scheduler::StopAllOf(const void* owner) {
    for (size_t i = 0; i < _tasks.size(); ++i) {
        auto& t = _tasks[i];
        if (t->owner == owner && !t->finished) {
            t->stopRequested = true;
            if (!t->running) Finish(*t);
        }
    }
}

void Scheduler::Resume(int64_t f, double t, double rt) {
    frame = f;
    time = t;
    realtime = rt;
    const size_t count = _tasks.size();
    for (size_t i = 0; i < count; ++i) {
        // Copy: a routine may start others, which grows the vector.
        std::shared_ptr<RoutineTask> task = _tasks[i];
        if (task->finished || task->running || frame < task->resumeFrame) continue;
        bool ready = false;
        switch (task->wait) {
            case WaitKind::Frame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = time + kTimeEpsilon >= task->resumeAt;
                break;
            case WaitKind::SecondsRealtime:
                ready = realtime + kTimeEpsilon >= task->resumeAt;
                break;
            case WaitKind::Until:
                ready = task->until && task->until();
                break;
            case WaitKind::None:
                ready = false;
                break;
        }
        if (ready && !task->finished) Step(*task);
    }
    if (_needsCompact) {
        _tasks.erase(std::remove_if(_tasks.begin(), _tasks.end(),
                                    [](const auto& task) { return task->finished; }),
                     _tasks.end());
        _needsCompact = false;
    }
}

void Scheduler::Clear() {
    for (auto& t : _tasks) {
        if (!t->running) Finish(*t);
    }
    _tasks.clear();
}

}  // namespace engine
