#pragma once

#include "engine/inject/Command.h"
#include "game/core/CoreFwd.h"
#include "game/core/SceneIds.h"

#include <memory>

namespace game {

// Replaces every scene by a static one, in the background: announces the
// start, holds, and when the load completes announces the finish and lets go.
class StaticSceneChangeCommand : public engine::PayloadCommand<Scenes::Static> {
public:
    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    std::shared_ptr<GameSceneManager> _scenes;
    std::shared_ptr<SceneLoadStartSignal> _loadStart;
    std::shared_ptr<SceneLoadFinishSignal> _loadFinish;
};

// The device back key: deliberately does nothing in the game.
class ProcessBackButtonCommand : public engine::Command {
public:
    void Execute() override {}
};

}  // namespace game
