#pragma once

#include "game/core/Enums.h"
#include "game/model/ModelFwd.h"
#include "game/model/config/FacilitiesConfig.h"
#include "game/storage/RunLongHost.h"

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

#include <functional>
#include <memory>
#include <vector>

namespace game {

// The units of the loaded scenes, the managers that are asleep and the roll
// that decides whether a manager falls asleep. Not saved. Units are held by
// plain pointer from Register to Unregister; the sleeping list drops a unit
// when it unregisters, so it never holds a unit that is gone.
class UnitsModel {
public:
    // A unit was added to the sleeping list.
    engine::Event<IUnit*> OnUnitSleep;
    // A unit left the sleeping list: it woke up, or it unregistered asleep.
    engine::Event<IUnit*> OnUnitWakeUp;

    void Inject(engine::Injector& injector);
    void PostConstruct();

    void Register(IUnit* unit);
    void Unregister(IUnit* unit);
    // The first registered unit of that kind, or nullptr.
    IUnit* GetUnitWithType(eUnit type) const;
    // Calls back once with the first unit of that kind: now if there is one,
    // else in the first later frame in which one is registered.
    void WaitAndGetUnitWithType(eUnit type, std::function<void(IUnit*)> callback);

    void SetUnitToSleep(IUnit* unit);
    void SetUnitToAwake(IUnit* unit);
    // True for roughly ManagerSleepChance percent of rolls; false without a
    // roll once ManagerSleepLimit units sleep.
    bool CheckUnitSleep() const;
    const std::vector<IUnit*>& GetSleepingUnits() const { return _sleepingUnits; }
    const std::vector<IUnit*>& RegisteredUnits() const { return _registeredUnits; }

private:
    static engine::Routine WaitForUnit(UnitsModel* self, eUnit type,
                                       std::function<void(IUnit*)> callback);

    std::shared_ptr<Configs> _configs;
    FacilitiesConfig _facilitiesConfig;
    std::vector<IUnit*> _registeredUnits;
    std::vector<IUnit*> _sleepingUnits;
    RunLongHost _host;
};

}  // namespace game
