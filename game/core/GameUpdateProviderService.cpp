/*
 * Runs three lists of callbacks from the component's own Update and LateUpdate, and subscribes to
 * the application's events to pass them on. The public subscribe methods differ only in the list
 * they hand to Add or Remove. An empty callback marks a free slot, a rule that Add, Remove and
 * Tick all depend on.
 */
#include "game/core/GameUpdateProviderService.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"

namespace game {

GameUpdateProviderService::GameUpdateProviderService() {
    _unscaledUpdateListeners.reserve(kInitialCapacity);
    _updateListeners.reserve(kInitialCapacity);
    _lateUpdateListeners.reserve(kInitialCapacity);
}

void GameUpdateProviderService::Awake() {
    engine::Application::focusChanged().Add<&GameUpdateProviderService::OnAppFocus>(this);
    engine::Application::pauseChanged().Add<&GameUpdateProviderService::OnAppPause>(this);
    engine::Application::quitting().Add<&GameUpdateProviderService::OnAppQuit>(this);
}

void GameUpdateProviderService::OnDestroy() {
    // Undoes the three subscriptions made in Awake. They are bound to `this`, so one left behind
    // would call into a destroyed component.
    engine::Application::focusChanged().RemoveAll(this);
    engine::Application::pauseChanged().RemoveAll(this);
    engine::Application::quitting().RemoveAll(this);
}

void GameUpdateProviderService::Update() {
    Tick(_unscaledUpdateListeners, engine::Time::deltaTime());
    // Read again: an unscaled callback may have changed the scale.
    Tick(_updateListeners, engine::Time::deltaTime() * TimeScale);
}

void GameUpdateProviderService::LateUpdate() {
    // A TimeScale of 0 does not skip the pass: callbacks still run, with a delta of 0. At 0.5, a
    // frame of 0.02 s arrives as 0.01.
    Tick(_lateUpdateListeners, engine::Time::deltaTime() * TimeScale);
}

void GameUpdateProviderService::Subscribe(const Callback& c, bool unsubscribeIfExist) {
    Add(_updateListeners, c, unsubscribeIfExist);
}
void GameUpdateProviderService::Unsubscribe(const Callback& c) {
    Remove(_updateListeners, c);
}
void GameUpdateProviderService::Subscribe_Late(const Callback& c, bool unsubscribeIfExist) {
    Add(_lateUpdateListeners, c, unsubscribeIfExist);
}
void GameUpdateProviderService::Unsubscribe_Late(const Callback& c) {
    Remove(_lateUpdateListeners, c);
}
void GameUpdateProviderService::Subscribe_Unscaled(const Callback& c, bool unsubscribeIfExist) {
    Add(_unscaledUpdateListeners, c, unsubscribeIfExist);
}
void GameUpdateProviderService::Unsubscribe_Unscaled(const Callback& c) {
    Remove(_unscaledUpdateListeners, c);
}

void GameUpdateProviderService::Add(Slots& slots, const Callback& callback,
                                    bool unsubscribeIfExist) {
    // An empty callback would look like a free slot, so it is never stored.
    if (!callback) return;
    // Without this flag an equal callback is stored twice and runs twice per pass. With it, the
    // callback may change place: re-adding A to [empty, B, A] gives [A, B, empty].
    if (unsubscribeIfExist) Remove(slots, callback);
    for (auto& slot : slots) {
        if (!slot) {
            slot = callback;
            return;
        }
    }
    slots.push_back(callback);
}

void GameUpdateProviderService::Remove(Slots& slots, const Callback& callback) {
    for (auto& slot : slots) {
        // Emptied rather than erased, so a Tick in progress keeps its indices, and the loop goes
        // on to clear every equal entry.
        if (slot && slot == callback) slot = Callback{};
    }
}

void GameUpdateProviderService::Tick(const Slots& slots, float delta) {
    // The size is taken once and slots are read by index, since a callback that subscribes can
    // make the vector reallocate, which would invalidate iterators.
    const size_t count = slots.size();
    for (size_t i = 0; i < count; ++i) {
        if (!slots[i]) continue;
        // A copy: the callback may subscribe others and grow the list.
        Callback callback = slots[i];
        callback(delta);
    }
}

}  // namespace game
