#pragma once

#include "game/ui/SceneFwd.h"

#include "engine/inject/Command.h"

#include <memory>

namespace game {

// First step of the loader sequence: frame pacing for the game (no vertical
// sync, 60 frames per second) and the full-screen loading overlay.
class LoaderContextStartCommand : public engine::Command {
public:
    static constexpr int TargetFrameRate = 60;

    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    std::shared_ptr<UiOverlayScreenController> _screen;
};

}  // namespace game
