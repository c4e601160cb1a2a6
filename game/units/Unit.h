#pragma once

#include "game/core/BaseObjectView.h"
#include "game/core/Enums.h"
#include "game/model/IUnit.h"
#include "game/model/ModelFwd.h"
#include "game/ui/SceneFwd.h"
#include "game/units/UnitModules.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace game {

class AUnitBrain;

// A character on a map (the player, a manager, an NPC): the face the zones
// and facilities see. It forwards zone reports to its brain and holds the
// unit's parts. Start-up is deferred: the frame after the object is enabled
// the unit wires its parts, starts its brain and registers with UnitsModel;
// when disabled it unregisters and stops the brain, in that order.
//
// File fields: "UnitType" (eUnit), "Brain" ("#id" of the object carrying the
// brain), "Modules" ({"Move", "Animate", "Stats", "Objects"}: "#id" each). A
// brain or module left out is looked for on the unit's own object.
class Unit : public BaseObjectView, public IUnit {
public:
    eUnit UnitType() const override { return _unitType; }
    glm::vec3 UnitPosition() const override;
    engine::Ref<engine::Object> UnitObject() const override;

    // False before the first start-up and while the move module is missing.
    bool IsMoving() const;
    bool IsInInteraction() const;
    const UnitModules& Controllers() const { return _modules; }
    AUnitBrain* Brain() const;
    // Between the deferred start-up and the next disable.
    bool IsStarted() const { return _started; }

    void ToggleFacilityZone(FacilityZone* zone, eFacility facility, eFacilityZone zoneType,
                            bool isInside);
    void ToggleFacilityUpgradeProgressZone(FacilityZone* zone, bool isInside);
    void OnFacilityInteraction(IInteractionZone* zone);
    void StartController();

    void SetUnitType(eUnit type) { _unitType = type; }
    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DeferredStart();
    void InitModules();

    std::shared_ptr<UnitsModel> _unitsModel;
    eUnit _unitType = eUnit::Undefined;
    engine::Ref<AUnitBrain> _brain;
    UnitModules _modules;
    bool _started = false;
};

}  // namespace game
