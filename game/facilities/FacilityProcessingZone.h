#pragma once

#include "game/facilities/FacilityZone.h"
#include "game/model/ModelFwd.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <memory>

namespace game {

class FacilityManagerSpot;
class ProcessingZoneController;
class UIProcessingBar;

// The zone in which time turns into a facility's income. While units stand
// in it (or a manager works the facility, or the facility is idle) its tick
// routine advances MapsModel's cycle every frame by the unscaled frame time;
// the model announces each finished cycle, from this zone's processing origin. Below its
// unlock level the zone is shrunk to scale 0 with its trigger disabled; the
// level-up that unlocks it pops it up to scale 1 over 0.3 s. The lock is a
// flag of its own: a manager also switches the trigger off, and that is not a
// lock (a later level-up must not pop the zone again).
//
// Managers: from the facility's ManagerIntroductionAt level on, a manager
// works the facility. One there at start-up is put in place at once
// (FastActivateManager); the upgrade that reaches the level brings him in with
// an animation (ActivateManager). Either way the zone's trigger ends up off,
// so the player no longer works there. The manager's look is the facility's
// FacilityManagerSpot (the object named "ManagerSpot" under the zone's
// parent); without one the manager only keeps the cycle running. A manager who
// may sleep (ManagerCanSleep, and a spot with a wake-up trigger) rolls after
// every cycle; asleep, the cycle waits until the player wakes him.
//
// Stop rules: the last unit leaving stops the routine unless the facility
// completes cycles by itself (SelfComplete), in which case it stops at the end
// of the cycle under way; an active manager never lets it stop; an idle
// facility never stops; locking the zone stops it without OnProcessingEnded.
//
// File fields, besides FacilityZone's: "Bar" ("#id" of the UIProcessingBar),
// "Borders" ("#id" of the ProcessingZoneController). The trigger volume is the
// first Collider on the zone's own object.
class FacilityProcessingZone : public FacilityZone {
public:
    eFacilityZone AreaType() const override { return eFacilityZone::Processing; }
    bool IsManagerActive() const { return _isManagerActive; }
    bool IsManagerSleeping() const { return _isManagerSleeping; }
    // Below the facility's unlock level (not the same as a switched-off trigger).
    bool IsLocked() const { return _isLocked; }
    UIProcessingBar* Bar() const;
    // The facility's manager look, or nullptr when it has none.
    FacilityManagerSpot* ManagerSpot() const { return _managerSpot.Get(); }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void SetUp() override;
    void OnDestroy() override;

    // Where income effects start (FacilityProcessingArgs.Origin).
    virtual engine::Transform& ProcessingOrigin();
    virtual void CheckProgressionStop(FacilityProcessingArgs args);
    // The level-up's manager: works the facility from now on (the routine runs
    // with nobody in the zone) and comes in with an animation.
    virtual void ActivateManager();
    // The start-up's manager: in place at once, already at work.
    virtual void FastActivateManager();
    // The manager has fallen asleep / has been woken by the player.
    virtual void OnManagerSleep();
    virtual void OnManagerWakeUp();
    virtual void ProcessingTick() {}
    // This zone's own reaction to a cycle it finished, after every listener of
    // MapsModel.OnFacilityProcessingFinished has run.
    virtual void ProcessingFinished() {}
    virtual void OnProcessingStarted() {}
    virtual void OnProcessingEnded() {}
    // Unlock gating against the player's level.
    virtual void CheckActivity();

    void OnUnitsCountChanged() override;
    void StopTickRoutine() override;
    engine::Routine FacilityTickRoutine() override;

    // After each finished cycle: a working manager that may sleep rolls for it.
    void CheckManagerSleep();
    // What both manager paths share: the flag, the routine, and the trigger
    // off with whoever stood in it released.
    void StartManagerWork();
    engine::Collider* Trigger() const;

    std::shared_ptr<ProgressionModel> _progressionModel;
    std::shared_ptr<UnitsModel> _unitsModel;
    std::shared_ptr<WindowsService> _windowsService;

    engine::Ref<UIProcessingBar> _bar;
    engine::Ref<ProcessingZoneController> _borders;
    bool _isManagerActive = false;
    bool _isManagerSleeping = false;
    bool _isLocked = false;
    engine::Ref<FacilityManagerSpot> _managerSpot;

private:
    static engine::Routine ProcessingRoutine(FacilityProcessingZone* self);
    void LevelUpdate(int32_t level);
    void CheckManager(FacilityUpgradeArgs args);
    void FindManagerSpot();
    bool _subscribed = false;
};

}  // namespace game
