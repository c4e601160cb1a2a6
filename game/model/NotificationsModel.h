#pragma once

#include "game/core/CoreFwd.h"
#include "game/core/Enums.h"
#include "game/model/IWorldNotification.h"
#include "game/model/ModelFwd.h"
#include "game/model/config/AssetsConfig.h"

#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

// Owns at most two world pointers at a time: one from the player to a
// sleeping manager, and one general slot that the mood feedback and the
// tutorial use. Made at start-up, so its handlers are in place before any
// unit falls asleep. Not saved.
class NotificationsModel {
public:
    ~NotificationsModel();

    void Inject(engine::Injector& injector);
    void PostConstruct();

    // Spawns and aims a general pointer when the slot is empty (no pointer,
    // or its pointer is gone), remembering `owner` as the one that spawned it;
    // returns the slot's pointer either way (the one already up, whatever its
    // type and owner: compare with OwnsGenericNotification).
    engine::Ref<IWorldNotification> SpawnNotification(eNotificationType type,
                                                      engine::Ref<engine::Object> origin,
                                                      engine::Ref<engine::Object> target,
                                                      const void* owner = nullptr);
    // The slot holds a pointer that still exists (a shrinking one counts).
    bool HasGenericNotification() const { return _genericNotificationUI.IsAlive(); }
    // The slot's pointer exists and was spawned by `owner`.
    bool OwnsGenericNotification(const void* owner) const {
        return _genericNotificationUI.IsAlive() && _genericOwner == owner;
    }
    // Shrinks away and lets go of the slot's pointer, but only when `owner`
    // spawned it: one owner never removes another's pointer. True when it did.
    bool DestroyNotification(const void* owner = nullptr);

    // The sleeping unit the sleep pointer aims at, or nullptr.
    IUnit* SleepingUnit() const { return _sleepingUnit; }
    engine::Ref<IWorldNotification> SleepingUnitNotification() const { return _sleepingUnitUI; }

private:
    void OnUnitSleep(IUnit* unit);
    void OnUnitWakeUp(IUnit* unit);
    void OnMapLoaded(eMap map);
    engine::Ref<IWorldNotification> Spawn(eNotificationType type,
                                          engine::Ref<engine::Object> origin,
                                          engine::Ref<engine::Object> target);

    engine::Ref<IOverlaySpawner> _overlay;
    std::shared_ptr<Configs> _configs;
    std::shared_ptr<UnitsModel> _unitsModel;
    std::shared_ptr<MapLoadedSignal> _mapLoadedSignal;
    AssetsConfig _assets;
    IUnit* _sleepingUnit = nullptr;
    engine::Ref<IWorldNotification> _sleepingUnitUI;
    engine::Ref<IWorldNotification> _genericNotificationUI;
    const void* _genericOwner = nullptr;
};

}  // namespace game
