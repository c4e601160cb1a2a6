#pragma once

#include "game/model/ModelFwd.h"
#include "game/ui/SceneFwd.h"

#include "engine/inject/Command.h"

#include <memory>

namespace game {

// On every level-up: when the level reaches the current map's threshold (and
// there is a next map), the next map becomes current, the next-map popup
// opens and all money is taken; the level is always reported.
class PlayerLevelUpdateCommand : public engine::Command {
public:
    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    std::shared_ptr<ProgressionModel> _progression;
    std::shared_ptr<MapsModel> _maps;
    std::shared_ptr<StorageModel> _storage;
    std::shared_ptr<WindowsService> _windows;
    std::shared_ptr<AnalyticsManager> _analytics;
};

}  // namespace game
