#pragma once

#include "game/facilities/FacilityZone.h"
#include "game/model/ModelFwd.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class FacilityUpgradeMoneyAdd;
class UIFacilityUpgradeButton;
class UpgradeVfxSetup;

// The zone in which the player pays, tick by tick, for the facility's next
// level. After UpgradeDelayTime of standing still (unscaled), one tick of
// max(price / UpgradeTicksRequired, UpgradeTickMinPrice) is paid every
// UpgradeTakeMoneyTick until the level is reached; walking holds payment back
// and costs the delay again, an open window freezes both timers, and every
// level-up pauses payment for UpgradeNextLevelDelayTime. Each level shows and
// hides the facility's level pieces and plays the level-up effect. Below its
// unlock level the whole zone object is inactive.
//
// File fields, besides FacilityZone's: "UpgradeButton" ("#id" of the
// UIFacilityUpgradeButton), "UpgradeParticles" ("#id" of the
// FacilityUpgradeMoneyAdd), "UpgradeVfx" ("#id" of the UpgradeVfxSetup),
// "UpgradableObjects" ([{"Object": "#id", "RequiredLevel": 2, "HideLevel": -1}]).
class FacilityUpgradeZone : public FacilityZone {
public:
    // A piece of the facility shown from RequiredLevel on and hidden again from
    // HideLevel on (-1: never).
    struct LevelObjectSet {
        engine::Ref<engine::Object> Object;
        int32_t RequiredLevel = 0;
        int32_t HideLevel = -1;
    };

    eFacilityZone AreaType() const override { return eFacilityZone::Upgrade; }
    float UpgradeDelayTimer() const { return _upgradeDelayTimer; }
    const std::vector<LevelObjectSet>& UpgradableObjects() const { return _upgradableObjects; }
    void SetUpgradableObjects(std::vector<LevelObjectSet> sets) {
        _upgradableObjects = std::move(sets);
    }

    void OnExited(Unit& unit) override;

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void SetUp() override;
    void OnDestroy() override;
    engine::Routine FacilityTickRoutine() override;

    // Where the money flies to.
    virtual engine::Transform& MoneyTarget();

    void CheckObjects(int32_t level);
    void CheckUpgradability();
    void CheckActivity();

private:
    static engine::Routine PaymentRoutine(FacilityUpgradeZone* self);
    double TickAmount() const;
    bool AllUnitsMoving() const;
    void TickUpgrade(double amount);
    void OnUpgradeFinished(FacilityUpgradeArgs args);
    void LevelUpdate(int32_t level);

    std::shared_ptr<ProgressionModel> _progressionModel;
    std::shared_ptr<WindowsService> _windowsService;

    engine::Ref<UIFacilityUpgradeButton> _upgradeButton;
    engine::Ref<FacilityUpgradeMoneyAdd> _upgradeParticles;
    engine::Ref<UpgradeVfxSetup> _upgradeVfx;
    std::vector<LevelObjectSet> _upgradableObjects;
    float _upgradeDelayTimer = 0;
    bool _subscribed = false;
};

}  // namespace game
