#pragma once

#include "engine/inject/Command.h"
#include "engine/routine/Routine.h"
#include "game/core/CoreFwd.h"
#include "game/core/SceneIds.h"

#include <memory>

namespace game {

// Second step of the loader sequence: holds it; one frame later announces
// and requests the game scene in place of the loaded ones; one frame after
// that (the loader scene and its context are gone by then) releases the
// sequence and announces the load as finished. Its waits run on the routine
// service, which outlives the loader scene.
class LoadGameSceneCommand : public engine::Command {
public:
    Scenes::Static Scene = Scenes::Static::Main_Game;

    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    struct Collaborators {
        std::shared_ptr<GameSceneManager> SceneManager;
        std::shared_ptr<SceneLoadStartSignal> LoadStart;
        std::shared_ptr<SceneLoadFinishSignal> LoadFinish;
    };
    // Takes copies of what it needs: the command may be gone once released.
    static engine::Routine LoadRoutine(LoadGameSceneCommand* command, Collaborators with,
                                       Scenes::Static scene);

    std::shared_ptr<CoroutineProviderService> _coroutines;
    Collaborators _with;
};

}  // namespace game
