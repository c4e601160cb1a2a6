#pragma once

#include "game/model/ModelFwd.h"
#include "game/tutorial/ATutorialStep.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

// s1_homeless_collect_money: once the first cycle has run, a trail to the
// beggar area's storage until the player holds the facility's upgrade price.
class S1_StartCollectMoney : public ATutorialStep {
public:
    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    void InitStep() override;

    const engine::Ref<engine::Object>& Footsteps() const { return _footsteps; }

private:
    static engine::Routine ShowPath(std::shared_ptr<S1_StartCollectMoney> self);

    std::shared_ptr<StorageModel> _storageModel;
    std::shared_ptr<Configs> _configs;
    engine::Ref<engine::Object> _footsteps;
};

}  // namespace game
