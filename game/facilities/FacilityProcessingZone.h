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

class ProcessingZoneController;
class UIProcessingBar;

// The zone in which time turns into a facility's income. While units stand
// in it (or a manager works the facility, or the facility is idle) its tick
// routine advances MapsModel's cycle every frame by the unscaled frame time;
// the model announces each finished cycle, from this zone's processing origin. Below its
// unlock level the zone is shrunk to scale 0 with its trigger disabled; the
// level-up that unlocks it pops it up to scale 1 over 0.3 s.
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
    UIProcessingBar* Bar() const;

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void SetUp() override;
    void OnDestroy() override;

    // Where income effects start (FacilityProcessingArgs.Origin).
    virtual engine::Transform& ProcessingOrigin();
    virtual void CheckProgressionStop(FacilityProcessingArgs args);
    // A manager works the facility from now on: the routine runs with nobody in the zone.
    virtual void ActivateManager();
    virtual void ProcessingTick() {}
    // This zone's own reaction to a cycle it finished, after every listener of
    // MapsModel.OnFacilityProcessingFinished has run.
    virtual void ProcessingFinished() {}
    virtual void OnProcessingStarted() {}
    virtual void OnProcessingEnded() {}
    virtual void OnManagerSleep() {}
    // Unlock gating against the player's level.
    virtual void CheckActivity();

    void OnUnitsCountChanged() override;
    void StopTickRoutine() override;
    engine::Routine FacilityTickRoutine() override;

    // After each finished cycle: a working manager that may sleep rolls for it.
    void CheckManagerSleep();
    engine::Collider* Trigger() const;

    std::shared_ptr<ProgressionModel> _progressionModel;
    std::shared_ptr<UnitsModel> _unitsModel;
    std::shared_ptr<WindowsService> _windowsService;

    engine::Ref<UIProcessingBar> _bar;
    engine::Ref<ProcessingZoneController> _borders;
    bool _isManagerActive = false;
    bool _isManagerSleeping = false;

private:
    static engine::Routine ProcessingRoutine(FacilityProcessingZone* self);
    void LevelUpdate(int32_t level);
    bool _subscribed = false;
};

}  // namespace game
