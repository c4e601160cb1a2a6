#pragma once

#include "game/model/ModelFwd.h"
#include "game/tutorial/ATutorialStep.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

// s1_homeless_start_processing: a trail to the beggar area's processing
// zone, with the facility primed so that its first cycle leaves exactly the
// upgrade price in its storage. Ends when that first cycle has run.
class S1_StartProcessingStep : public ATutorialStep {
public:
    static constexpr int32_t PRIMED_PROPS = 9;

    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    void InitStep() override;

    const engine::Ref<engine::Object>& Footsteps() const { return _footsteps; }

    // Sets the facility's saved cycle so that one cycle fills its storage to
    // the upgrade price.
    static void PrimeFacility(Facility& facility);

private:
    static engine::Routine ShowPath(std::shared_ptr<S1_StartProcessingStep> self);

    std::shared_ptr<Configs> _configs;
    engine::Ref<engine::Object> _footsteps;
};

}  // namespace game
