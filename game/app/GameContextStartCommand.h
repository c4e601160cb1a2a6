#pragma once

#include "game/model/ModelFwd.h"
#include "game/ui/SceneFwd.h"

#include "engine/inject/Command.h"

#include <memory>

namespace game {

// First step of the game start: frame pacing (no vertical sync, 60 frames a
// second, or the player's battery mode) and the loading screen taken away.
class GameContextStartCommand : public engine::Command {
public:
    static constexpr int TargetFrameRate = 60;
    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    std::shared_ptr<UiOverlayScreenController> _screen;
    std::shared_ptr<PlayerSettings> _settings;
};

}  // namespace game
