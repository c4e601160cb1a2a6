#pragma once

#include "game/core/BaseObject.h"
#include "game/core/Enums.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldRegistry.h"
#include "engine/routine/Routine.h"

namespace game {

class AiManagerNPCUnit;
class ManagerWakeUpTrigger;

// Where a facility's manager works, and how he looks doing it. The facility's
// processing zone finds it as the object named OBJECT_NAME anywhere under the
// zone's parent and tells it when the manager comes, sleeps and wakes; the
// spot spawns the manager as its own child and owns his animations.
//
// Standing (the default): the manager works at the spot; at start-up the
// facilities of a row start working a little apart (the number at the end of
// the facility's name × 0.345 s). With a wake-up trigger he may fall asleep.
// Seated: the manager sits at the spot on the chair, which slides in under him
// when he arrives; a seated manager never sleeps.
//
// File fields: "Manager" (template, "Units/Manager"), "Seated" (false),
// "Chair" ("#id", seated only), "Marking" ("#id" of the zone's ground marking,
// shrunk away while a manager works), "WakeUpTrigger" ("#id" of the
// ManagerWakeUpTrigger), "WorkState" (eAnimState; ConsoleWorking standing,
// Printing seated).
class FacilityManagerSpot : public BaseObject {
public:
    static constexpr const char* OBJECT_NAME = "ManagerSpot";

    // The spawned manager, or nullptr before he came (or once he is gone).
    AiManagerNPCUnit* Manager() const;
    ManagerWakeUpTrigger* WakeUpTrigger() const;
    engine::Object* Chair() const { return _chair.Get(); }
    engine::Object* Marking() const { return _marking.Get(); }
    bool IsSeated() const { return _seated; }
    bool CanSleep() const { return !_seated && _wakeUpTrigger.IsAlive(); }
    eAnimState WorkState() const;

    // The start-up's manager: in place at once, the marking gone.
    void PlaceNow(eFacility facility);
    // The level-up's manager: he drops in from 5 units above while growing,
    // the marking shrinks away over 0.3 s.
    void BringIn();
    void Sleep();
    void WakeUp();

    // The whole number after the last '_' of the facility's name (2 for
    // Mansion_Production_Building_2), 0 when the name ends otherwise.
    static int RowIndex(eFacility facility);

    static void DescribeFields(engine::FieldSet& f);

private:
    AiManagerNPCUnit* Spawn();
    static engine::Routine DelayedAnim(FacilityManagerSpot* self, float seconds);
    static engine::Routine DropIn(FacilityManagerSpot* self);
    static engine::Routine SitDown(FacilityManagerSpot* self);

    engine::TemplateRef _managerTemplate{"Units/Manager"};
    bool _seated = false;
    engine::Ref<engine::Object> _chair;
    engine::Ref<engine::Object> _marking;
    engine::Ref<ManagerWakeUpTrigger> _wakeUpTrigger;
    bool _workStateSet = false;
    eAnimState _workState = eAnimState::ConsoleWorking;
    engine::Ref<engine::Object> _manager;
    engine::RoutineHandle _managerDelay;
};

}  // namespace game
