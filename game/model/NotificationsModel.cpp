/*
 * Shows world pointers on the overlay and keeps at most one tracked in each of two slots: a
 * generic one that callers request and release, and one for a sleeping unit. Both are made by
 * Spawn and held through handles that empty when the view is gone. The sleeping slot is driven by
 * the UnitsModel events: a sleep fills it if it is free, and the wake of the unit shown passes it
 * to another sleeper. A map load dismisses both pointers.
 */
#include "game/model/NotificationsModel.h"

#include "game/core/Signals.h"
#include "game/model/IOverlaySpawner.h"
#include "game/model/IUnit.h"
#include "game/model/UnitsModel.h"
#include "game/model/config/Configs.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/inject/Injector.h"

#include <glm/geometric.hpp>

#include <vector>

namespace game {

NotificationsModel::~NotificationsModel() {
    // The events hold a plain pointer to this model, so it must leave them before it dies.
    if (_unitsModel) {
        _unitsModel->OnUnitSleep.Remove<&NotificationsModel::OnUnitSleep>(this);
        _unitsModel->OnUnitWakeUp.Remove<&NotificationsModel::OnUnitWakeUp>(this);
    }
    if (_mapLoadedSignal) _mapLoadedSignal->RemoveListener<&NotificationsModel::OnMapLoaded>(this);
}

void NotificationsModel::Inject(engine::Injector& injector) {
    injector.Into(_overlay);
    injector.Into(_configs);
    injector.Into(_unitsModel);
    injector.Into(_mapLoadedSignal);
}

void NotificationsModel::PostConstruct() {
    if (_configs) _assets = _configs->Assets;
    if (_unitsModel) {
        _unitsModel->OnUnitSleep.Add<&NotificationsModel::OnUnitSleep>(this);
        _unitsModel->OnUnitWakeUp.Add<&NotificationsModel::OnUnitWakeUp>(this);
    }
    if (_mapLoadedSignal) _mapLoadedSignal->AddListener<&NotificationsModel::OnMapLoaded>(this);
}

engine::Ref<IWorldNotification> NotificationsModel::Spawn(eNotificationType type,
                                                          engine::Ref<engine::Object> origin,
                                                          engine::Ref<engine::Object> target) {
    IOverlaySpawner* overlay = _overlay.Get();
    engine::Object* object = overlay ? overlay->SpawnObject(_assets.UIWorldNotification) : nullptr;
    auto* view = object ? object->GetComponent<IWorldNotification>() : nullptr;
    // A handle needs the shared pointer of the component, which the interface does not offer. The
    // cast of a null view gives null, so the one check below covers a missing overlay, template or
    // view.
    auto* component = dynamic_cast<engine::Component*>(view);
    if (!component) {
        engine::Log::Warning("notifications: template \"", _assets.UIWorldNotification,
                             "\" gave no world notification on the overlay");
        return {};
    }
    engine::Ref<IWorldNotification> notification(
        std::dynamic_pointer_cast<IWorldNotification>(component->SharedFromThisBase()));
    view->Init(type, std::move(origin), std::move(target));
    return notification;
}

engine::Ref<IWorldNotification> NotificationsModel::SpawnNotification(
    eNotificationType type, engine::Ref<engine::Object> origin, engine::Ref<engine::Object> target,
    const void* owner) {
    // While a pointer is alive the caller gets that one, still with its first type, ends and
    // owner. A failed spawn leaves the handle empty, so the next call tries again.
    if (!_genericNotificationUI.IsAlive()) {
        _genericNotificationUI = Spawn(type, std::move(origin), std::move(target));
        _genericOwner = owner;
    }
    return _genericNotificationUI;
}

bool NotificationsModel::DestroyNotification(const void* owner) {
    IWorldNotification* notification = _genericNotificationUI.Get();
    if (!notification) {
        _genericNotificationUI.Reset();
        return false;
    }
    // The owner is compared by address only and never dereferenced; the same value must be given
    // to both calls.
    if (_genericOwner != owner) return false;
    notification->Destroy();
    // Destroy shrinks the view before removing it, so the handle would read alive for a while.
    // Resetting it now lets the next SpawnNotification make a new pointer instead of returning the
    // shrinking one.
    _genericNotificationUI.Reset();
    _genericOwner = nullptr;
    return true;
}

void NotificationsModel::OnUnitSleep(IUnit* unit) {
    // One sleep pointer at a time; the next sleeper gets it when this one wakes.
    if (_sleepingUnitUI.IsAlive() || !unit) return;
    _sleepingUnit = unit;
    IUnit* player = _unitsModel ? _unitsModel->GetUnitWithType(eUnit::Player) : nullptr;
    _sleepingUnitUI =
        Spawn(eNotificationType::SleepingUnit,
              player ? player->UnitObject() : engine::Ref<engine::Object>(), unit->UnitObject());
}

void NotificationsModel::OnUnitWakeUp(IUnit* unit) {
    // Other sleepers may wake without touching the pointer, as it does not show them.
    if (unit != _sleepingUnit) return;
    if (IWorldNotification* notification = _sleepingUnitUI.Get()) notification->Destroy();
    // OnUnitSleep gives up while this handle is alive, so it must be empty before the call at the
    // end.
    _sleepingUnitUI.Reset();
    _sleepingUnit = nullptr;
    if (!_unitsModel) return;
    // The unit that woke must already be out of this list, or it could be picked again. With no
    // player registered, the first sleeper is taken.
    const std::vector<IUnit*>& sleepers = _unitsModel->GetSleepingUnits();
    if (sleepers.empty()) return;
    // The sleeper nearest to the player; the earlier one on a tie.
    IUnit* next = sleepers.front();
    if (IUnit* player = _unitsModel->GetUnitWithType(eUnit::Player)) {
        const glm::vec3 from = player->UnitPosition();
        float best = glm::distance(from, next->UnitPosition());
        for (IUnit* candidate : sleepers) {
            const float d = glm::distance(from, candidate->UnitPosition());
            // Strictly less keeps the earlier unit: for distances 5, 3 and 3 the second is chosen.
            if (d < best) {
                best = d;
                next = candidate;
            }
        }
    }
    OnUnitSleep(next);
}

void NotificationsModel::OnMapLoaded(eMap) {
    if (IWorldNotification* notification = _genericNotificationUI.Get()) notification->Destroy();
    if (IWorldNotification* notification = _sleepingUnitUI.Get()) notification->Destroy();
    // With no unit remembered, a later wake of one from before the load is ignored; the next sleep
    // event fills the slot again.
    _sleepingUnit = nullptr;
    _sleepingUnitUI.Reset();
}

}  // namespace game
