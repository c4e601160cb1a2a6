#pragma once

#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class TweenManager;
struct TweenAwaiter;

// A weak handle to one tween. Every call is safe on an empty handle, on a tween
// that has ended and after the tween's world is gone; such calls do nothing and
// IsActive reads false. The setters return the handle so they chain:
//   Tweens::Scale(t, 1, 0.3f).SetEase(Ease::InSine).OnComplete(done);
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(std::weak_ptr<TweenManager> manager, uint32_t index, uint32_t generation)
        : _manager(std::move(manager)), _index(index), _generation(generation) {}

    // True from creation until the tween finishes or is stopped (its delay counts).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Stops the tween where it stands, or with `complete` jumps it to its end
    // value and calls its completion callback (see TweenManager for the rule).
    void Kill(bool complete = false) const;

    TweenHandle SetEase(Ease ease) const;
    // Seconds (of the tween's own clock) before it starts to move; its start
    // value is read when the delay is over.
    TweenHandle SetDelay(float seconds) const;
    // Replaces the completion callback.
    TweenHandle OnComplete(std::function<void()> callback) const;
    // Unscaled time keeps running while the time scale is 0; the time the tween
    // has run so far is kept when switching.
    TweenHandle SetUpdate(bool unscaled) const;
    // Attaches the tween to a target, so stopping the target's tweens stops it.
    // A generic tween also takes the target's guard; a transform tween always
    // ends with its own object.
    TweenHandle SetTarget(const TweenTarget& target) const;
    // Ends the tween, untouched, once the target is destroyed; does not attach.
    TweenHandle SetGuard(const TweenTarget& target) const;
    // Detaches: stopping the former target's tweens no longer reaches this one.
    TweenHandle ClearTarget() const;

    // co_await tween: resumes in the routine phase of the frame after the tween
    // ended, however it ended (finished, stopped, target destroyed).
    TweenAwaiter operator co_await() const;

    void Reset() { *this = TweenHandle(); }
    bool operator==(const TweenHandle& other) const {
        return _index == other._index && _generation == other._generation &&
               !_manager.owner_before(other._manager) && !other._manager.owner_before(_manager);
    }

private:
    std::weak_ptr<TweenManager> _manager;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

// Waits in a routine until the tween is no longer active.
struct TweenAwaiter {
    explicit TweenAwaiter(TweenHandle tween)
        : _tween(tween), _until([tween] { return !tween.IsActive(); }) {}
    bool await_ready() const { return !_tween.IsActive(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        _until.await_suspend(h);
    }
    void await_resume() const noexcept {}

private:
    TweenHandle _tween;
    Until _until;
};

inline TweenAwaiter TweenHandle::operator co_await() const {
    return TweenAwaiter(*this);
}
inline TweenAwaiter WaitForCompletion(const TweenHandle& tween) {
    return TweenAwaiter(tween);
}

}  // namespace engine
