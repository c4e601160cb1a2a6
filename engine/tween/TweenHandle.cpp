/*
 * Forwards each handle call to the manager's record for this index and generation. Locking the
 * weak pointer keeps the manager alive for the length of the call, and the generation check stops
 * an old handle from changing a tween that later took the same slot.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

namespace engine {

bool TweenHandle::IsActive() const {
    auto manager = _manager.lock();
    return manager && manager->Find(_index, _generation);
}

void TweenHandle::Kill(bool complete) const {
    if (auto manager = _manager.lock()) manager->KillOne(_index, _generation, complete);
}

// Takes effect at the next update for the whole progress, so changing it midway can make the value
// jump.
TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto manager = _manager.lock()) {
        if (auto* r = manager->Find(_index, _generation)) r->ease = ease;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (auto manager = _manager.lock()) {
        auto* r = manager->Find(_index, _generation);
        // Ignored once started, because the delay is part of the elapsed time and a change would
        // shift running progress. Negative and NaN delays become 0.
        if (r && !r->started) r->delay = seconds > 0 ? seconds : 0;
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (auto manager = _manager.lock()) {
        // The closures are found by index alone, so the generation must be checked first.
        if (manager->Find(_index, _generation))
            manager->_calls[_index].onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
    if (auto manager = _manager.lock()) {
        if (auto* r = manager->Find(_index, _generation)) manager->SetUnscaled(*r, unscaled);
    }
    return *this;
}

TweenHandle TweenHandle::SetTarget(const TweenTarget& target) const {
    if (auto manager = _manager.lock()) {
        if (auto* r = manager->Find(_index, _generation)) {
            r->key = target.key;
            // The key changes in any case, but a fixed guard stays, as it protects the raw
            // transform pointer. An unguarded target leaves an earlier guard in place.
            if (!r->guardFixed && target.guarded) {
                r->guard = target.guard;
                r->guarded = true;
            }
        }
    }
    return *this;
}

TweenHandle TweenHandle::SetGuard(const TweenTarget& target) const {
    if (auto manager = _manager.lock()) {
        auto* r = manager->Find(_index, _generation);
        if (r && !r->guardFixed && target.guarded) {
            r->guard = target.guard;
            r->guarded = true;
        }
    }
    return *this;
}

TweenHandle TweenHandle::ClearTarget() const {
    if (auto manager = _manager.lock()) {
        // Only the key goes; a guard still ends the tween.
        if (auto* r = manager->Find(_index, _generation)) r->key = nullptr;
    }
    return *this;
}

}  // namespace engine
