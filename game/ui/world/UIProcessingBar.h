#pragma once

#include "game/core/Enums.h"
#include "game/model/FacilityEventArgs.h"
#include "game/model/ModelFwd.h"
#include "game/ui/SceneFwd.h"
#include "game/ui/world/eProcessingBarState.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

// The world-space bar over a processing zone: fills with the cycle's progress,
// bounces once per finished cycle and shrinks away, with sleep bubbles,
// while the facility's manager sleeps.
class UIProcessingBar : public engine::Component {
public:
    // Binds the bar to a facility of the current map (nothing when absent).
    void SetupProcessingBar(eFacility facility);
    void SetBarState(eProcessingBarState state);

    eProcessingBarState BarState() const { return _activeState; }
    const std::shared_ptr<Facility>& BoundFacility() const { return _facility; }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ProcessingFinished(FacilityProcessingArgs args);

    std::shared_ptr<MapsModel> _mapsModel;
    engine::Ref<engine::Object> _canvas;
    engine::Ref<UIParticleEmitter> _sleepVfx;
    engine::Ref<engine::UIImage> _progress;

    std::shared_ptr<Facility> _facility;
    float _lastProgress = -1;
    eProcessingBarState _activeState = eProcessingBarState::Active;
    bool _subscribed = false;
};

}  // namespace game
