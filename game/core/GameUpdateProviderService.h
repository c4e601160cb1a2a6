#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game {

// Hands the frame tick to subscribers that are not scene components (models,
// counters) and relays the app's focus, pause and quit notifications.
//
// Each list is a row of slots: unsubscribing empties a slot and subscribing
// fills the lowest empty one, so live callbacks never move and the lists never
// shrink. A pass over a list calls the slots that existed when it began,
// reading each slot at its turn: a callback removed before its turn is
// skipped, one added beyond the old end first runs next frame, one added into
// an emptied slot not yet reached runs in this pass.
class GameUpdateProviderService : public engine::Component {
public:
    using Callback = engine::Delegate<void(float)>;

    engine::Event<bool> OnPause;  // true when paused, false when resumed
    engine::Event<bool> OnFocus;  // true when focus is gained
    engine::Event<> OnQuit;

    // Multiplies the frame time of the update and late lists.
    float TimeScale = 1.0f;

    // Scaled list: frame time x TimeScale, in the update phase after the
    // unscaled list. Callbacks are equal when function and target match; with
    // `unsubscribeIfExist` every equal one is taken out first.
    void Subscribe(const Callback& updateCallback, bool unsubscribeIfExist = false);
    void Unsubscribe(const Callback& updateCallback);
    // Late list: frame time x TimeScale, after every LateUpdate.
    void Subscribe_Late(const Callback& updateCallback, bool unsubscribeIfExist = false);
    void Unsubscribe_Late(const Callback& updateCallback);
    // Unscaled list: the engine's frame time as it is, before the scaled list.
    void Subscribe_Unscaled(const Callback& updateCallback, bool unsubscribeIfExist = false);
    void Unsubscribe_Unscaled(const Callback& updateCallback);

    template <auto Method, class T>
    void Subscribe(T* target, bool unsubscribeIfExist = false) {
        Subscribe(Callback::template Bind<Method>(target), unsubscribeIfExist);
    }
    template <auto Method, class T>
    void Unsubscribe(T* target) {
        Unsubscribe(Callback::template Bind<Method>(target));
    }
    template <auto Method, class T>
    void Subscribe_Late(T* target, bool unsubscribeIfExist = false) {
        Subscribe_Late(Callback::template Bind<Method>(target), unsubscribeIfExist);
    }
    template <auto Method, class T>
    void Unsubscribe_Late(T* target) {
        Unsubscribe_Late(Callback::template Bind<Method>(target));
    }
    template <auto Method, class T>
    void Subscribe_Unscaled(T* target, bool unsubscribeIfExist = false) {
        Subscribe_Unscaled(Callback::template Bind<Method>(target), unsubscribeIfExist);
    }
    template <auto Method, class T>
    void Unsubscribe_Unscaled(T* target) {
        Unsubscribe_Unscaled(Callback::template Bind<Method>(target));
    }

    GameUpdateProviderService();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static constexpr size_t kInitialCapacity = 64;
    using Slots = std::vector<Callback>;

    static void Add(Slots& slots, const Callback& callback, bool unsubscribeIfExist);
    static void Remove(Slots& slots, const Callback& callback);
    static void Tick(const Slots& slots, float delta);

    void OnAppFocus(bool focus) { OnFocus.Raise(focus); }
    void OnAppPause(bool pause) { OnPause.Raise(pause); }
    void OnAppQuit() { OnQuit.Raise(); }

    Slots _unscaledUpdateListeners;
    Slots _updateListeners;
    Slots _lateUpdateListeners;
};

}  // namespace game
