#pragma once

#include "game/facilities/FacilityZone.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

// The small zone beside a manager who has fallen asleep. It is switched off
// until ActivateTrigger arms it; the player who then stands in it for
// ManagerWakeUpTime seconds (unscaled, paused while a window is open) wakes
// the manager: the trigger disarms, switches off and releases whoever stands
// in it itself, since a switched-off trigger reports no exits; then
// OnManagerWakeUp is raised, once per arming.
//
// File fields, besides FacilityZone's: "Trigger" ("#id" of the collider; the
// first Collider on the zone's own object when unset).
class ManagerWakeUpTrigger : public FacilityZone {
public:
    engine::Event<> OnManagerWakeUp;

    eFacilityZone AreaType() const override { return eFacilityZone::WakeUpTrigger; }
    bool IsTriggerActive() const { return _triggerActive; }
    engine::Collider* TriggerCollider() const;

    void ActivateTrigger();
    virtual void TriggerWakeUp();

    void OnEntered(Unit& unit) override;
    void OnExited(Unit& unit) override;

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    engine::Routine FacilityTickRoutine() override;

private:
    static engine::Routine CountdownRoutine(ManagerWakeUpTrigger* self);
    bool IsListed(const Unit& unit) const;

    std::shared_ptr<WindowsService> _windowsService;
    engine::Ref<engine::Collider> _trigger;
    bool _triggerActive = false;
};

}  // namespace game
