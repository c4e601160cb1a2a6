/*
 * Keeps two lists of unit pointers, registered and sleeping, and answers lookups by kind in
 * registration order. A lookup that finds nothing can wait in a coroutine that polls once per
 * frame. Changes to the sleeping list raise events, and the sleep roll reads its limit and chance
 * from settings copied in PostConstruct, which therefore needs Inject first.
 */
#include "game/model/UnitsModel.h"

#include "game/model/IUnit.h"
#include "game/model/config/Configs.h"

#include "engine/core/Random.h"
#include "engine/inject/Injector.h"

#include <algorithm>

namespace game {
namespace {

bool Contains(const std::vector<IUnit*>& list, IUnit* unit) {
    return std::find(list.begin(), list.end(), unit) != list.end();
}

}  // namespace

void UnitsModel::Inject(engine::Injector& injector) {
    injector.Into(_configs);
}

void UnitsModel::PostConstruct() {
    if (_configs) _facilitiesConfig = _configs->Facilities;
}

void UnitsModel::Register(IUnit* unit) {
    if (unit && !Contains(_registeredUnits, unit)) _registeredUnits.push_back(unit);
}

void UnitsModel::Unregister(IUnit* unit) {
    std::erase(_registeredUnits, unit);
    // A unit that goes while asleep (its map unloads) must not stay listed:
    // the sleep limit would count it and the notifications would aim at it.
    SetUnitToAwake(unit);
}

IUnit* UnitsModel::GetUnitWithType(eUnit type) const {
    for (IUnit* unit : _registeredUnits) {
        if (unit->UnitType() == type) return unit;
    }
    return nullptr;
}

void UnitsModel::WaitAndGetUnitWithType(eUnit type, std::function<void(IUnit*)> callback) {
    if (!callback) return;
    if (IUnit* unit = GetUnitWithType(type)) {
        // Runs before this method returns, so the caller must be ready for it at once.
        callback(unit);
        return;
    }
    _host.Start(WaitForUnit(this, type, std::move(callback)));
}

engine::Routine UnitsModel::WaitForUnit(UnitsModel* self, eUnit type,
                                        std::function<void(IUnit*)> callback) {
    while (true) {
        // The caller has just looked in vain, so the first check waits for the next frame.
        co_await engine::NextFrame{};
        if (IUnit* unit = self->GetUnitWithType(type)) {
            callback(unit);
            co_return;
        }
    }
}

void UnitsModel::SetUnitToSleep(IUnit* unit) {
    if (!unit || Contains(_sleepingUnits, unit)) return;
    // Listed before the event, so listeners already see the unit in GetSleepingUnits.
    _sleepingUnits.push_back(unit);
    OnUnitSleep.Raise(unit);
}

void UnitsModel::SetUnitToAwake(IUnit* unit) {
    auto it = std::find(_sleepingUnits.begin(), _sleepingUnits.end(), unit);
    if (it == _sleepingUnits.end()) return;
    _sleepingUnits.erase(it);
    OnUnitWakeUp.Raise(unit);
}

bool UnitsModel::CheckUnitSleep() const {
    if (static_cast<int64_t>(_sleepingUnits.size()) >= _facilitiesConfig.ManagerSleepLimit)
        return false;
    const float roll = engine::Random::Range(0.0f, 99.99f);
    // With a chance of 25, a roll of 25 passes and 25.01 does not; the 99.99 bound makes a chance
    // of 100 pass every time.
    return roll <= _facilitiesConfig.ManagerSleepChance;
}

}  // namespace game
