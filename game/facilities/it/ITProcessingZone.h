#pragma once

#include "game/facilities/FacilityProcessingZone.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldRegistry.h"

namespace game {

class ITScreenVisual;

// The IT desk: its screen lights up while the facility processes, and
// income flies from the money spawner. The manager sits on the chair that is
// hidden until he comes.
//
// File fields, besides FacilityProcessingZone's: "Visuals" ("#id" of the
// ITScreenVisual), "MoneySpawner" ("#id"), and for the manager "ManagerChair",
// "ManagerSitPoint", "ProcessingSquare" ("#id") and "ManagerTemplate" (template).
class ITProcessingZone : public FacilityProcessingZone {
public:
    ITScreenVisual* Visuals() const { return _visuals.Get(); }

    static void DescribeFields(engine::FieldSet& f);

protected:
    void SetUp() override;
    engine::Transform& ProcessingOrigin() override;
    void OnProcessingStarted() override;
    void OnProcessingEnded() override;

    // The manager's parts of the desk, for its introduction.
    engine::Ref<engine::Object> _managerChair;
    engine::Ref<engine::Object> _managerSitPoint;
    engine::TemplateRef _managerTemplate;
    engine::Ref<engine::Object> _processingSquare;

private:
    engine::Ref<ITScreenVisual> _visuals;
    engine::Ref<engine::Object> _moneySpawner;
};

}  // namespace game
