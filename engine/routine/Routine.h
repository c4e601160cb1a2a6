#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Scheduler;
struct RoutineTask;

// A timed routine: a C++20 coroutine driven by the frame loop. Inside one:
//   co_await NextFrame{};        resumes after every Update of the next frame
//   co_await Seconds{t};         t seconds of scaled game time (never the same frame)
//   co_await SecondsRealtime{t}; t seconds of unscaled time
//   co_await Until{pred};        the first later frame on which pred() holds
//   co_await Other(...);         runs a nested routine to its end
// Coroutines take their state as parameters; never write a capturing
// coroutine lambda (the closure dies before the routine does).
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(_h); }
    bool done() const { return !_h || _h.done(); }
    Handle handle() const { return _h; }
    Handle Release() { return std::exchange(_h, {}); }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> parent);
    void await_resume() {
        if (_h && _h.promise().exception) std::rethrow_exception(_h.promise().exception);
    }

private:
    void Destroy() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

enum class WaitKind : uint8_t { None, Frame, Seconds, SecondsRealtime, Until };

// The state of one started routine: the innermost suspended coroutine and
// what it waits for. Owned by the scheduler; handles hold it weakly.
struct RoutineTask {
    Routine root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    int64_t resumeFrame = 0;
    double resumeAt = 0;
    std::function<bool()> until;
    const void* owner = nullptr;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool stepNow = false;  // a nested routine started or ended: keep stepping
};

// Stops a routine; safe to call on an empty handle or a routine that ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> t) : _task(std::move(t)) {}
    bool IsRunning() const {
        auto t = _task.lock();
        return t && !t->finished && !t->stopRequested;
    }
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& o) const {
        return !_task.owner_before(o._task) && !o._task.owner_before(_task);
    }
    const std::weak_ptr<RoutineTask>& task() const { return _task; }
    void Reset() { _task.reset(); }

private:
    std::weak_ptr<RoutineTask> _task;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const;
    void await_resume() const noexcept {}
};

struct Seconds {
    double seconds = 0;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const;
    void await_resume() const noexcept {}
};

struct SecondsRealtime {
    double seconds = 0;
    explicit SecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const;
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};

// Runs routines. One lives in the World; the frame loop calls Resume once per
// frame after the Update phase.
class Scheduler {
public:
    RoutineHandle Start(Routine routine, const void* owner);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const void* owner);
    // Resumes every routine whose wait is over, in start order. Routines
    // started during this call wait for a later frame.
    void Resume(int64_t frame, double time, double realtime);
    size_t Count() const { return _tasks.size(); }
    void Clear();

    // The frame and clocks the awaiters read (set by the frame loop).
    int64_t frame = 0;
    double time = 0;
    double realtime = 0;

    static Scheduler*& Current();

private:
    void Step(RoutineTask& task);
    void Finish(RoutineTask& task);
    std::vector<std::shared_ptr<RoutineTask>> _tasks;
    bool _needsCompact = false;
};

namespace detail {
template <class P>
RoutineTask* TaskOf(std::coroutine_handle<P> h) {
    return h.promise().task;
}
}  // namespace detail

template <class P>
bool Routine::await_suspend(std::coroutine_handle<P> parent) {
    RoutineTask* task = parent.promise().task;
    _h.promise().task = task;
    _h.promise().continuation = parent;
    task->current = _h;
    task->stepNow = true;
    return true;
}

template <class P>
void NextFrame::await_suspend(std::coroutine_handle<P> h) const {
    RoutineTask* t = detail::TaskOf(h);
    t->current = h;
    t->wait = WaitKind::Frame;
    t->resumeFrame = Scheduler::Current()->frame + 1;
}

template <class P>
void Seconds::await_suspend(std::coroutine_handle<P> h) const {
    RoutineTask* t = detail::TaskOf(h);
    t->current = h;
    t->wait = WaitKind::Seconds;
    t->resumeFrame = Scheduler::Current()->frame + 1;
    t->resumeAt = Scheduler::Current()->time + seconds;
}

template <class P>
void SecondsRealtime::await_suspend(std::coroutine_handle<P> h) const {
    RoutineTask* t = detail::TaskOf(h);
    t->current = h;
    t->wait = WaitKind::SecondsRealtime;
    t->resumeFrame = Scheduler::Current()->frame + 1;
    t->resumeAt = Scheduler::Current()->realtime + seconds;
}

template <class P>
void Until::await_suspend(std::coroutine_handle<P> h) {
    RoutineTask* t = detail::TaskOf(h);
    t->current = h;
    t->wait = WaitKind::Until;
    t->resumeFrame = Scheduler::Current()->frame + 1;
    t->until = std::move(predicate);
}

}  // namespace engine
