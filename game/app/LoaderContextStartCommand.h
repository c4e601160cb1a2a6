#pragma once

#include "engine/inject/Command.h"

namespace game {

// First step of the loader sequence: frame pacing for the game (no vertical
// sync, 60 frames per second) and the full-screen loading overlay.
class LoaderContextStartCommand : public engine::Command {
public:
    static constexpr int TargetFrameRate = 60;

    void Execute() override;
};

}  // namespace game
