#pragma once

#include "game/core/CoreFwd.h"
#include "game/facilities/AActivationZone.h"
#include "game/model/ModelFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

// The sign at the exit to the next map, with the player level that opens it.
// Stepping onto it bounces the HUD's level panel; the move itself comes with
// the next-map popup.
class UIFacilityNewMapButton : public AActivationZone {
public:
    void OnEntered(Unit& unit) override;
    void OnExited(Unit& unit) override;

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;

private:
    std::shared_ptr<MapsModel> _mapsModel;
    std::shared_ptr<PlayerEnterenNewMapButtonSignal> _newMapButtonSignal;
    engine::Ref<engine::UILabel> _requiredLevel;
};

}  // namespace game
