/*
 * Swaps the loader scene for the game scene in a routine spread over frames, while the command
 * holds its sequence. Without the routine service or scene manager, Execute logs and returns with
 * no hold taken.
 */
#include "game/app/LoadGameSceneCommand.h"

#include "engine/core/Log.h"
#include "engine/inject/Injector.h"
#include "game/core/CoroutineProviderService.h"
#include "game/core/GameSceneManager.h"
#include "game/core/ScenesData.h"
#include "game/core/Signals.h"

namespace game {

void LoadGameSceneCommand::Inject(engine::Injector& injector) {
    injector.Into(_coroutines);
    injector.Into(_with.SceneManager);
    injector.Into(_with.LoadStart);
    injector.Into(_with.LoadFinish);
}

void LoadGameSceneCommand::Execute() {
    if (!_coroutines || !_with.SceneManager) {
        engine::Log::Error("LoadGameSceneCommand: no routine service or scene manager bound");
        return;
    }
    // Retain comes before Run, so the hold exists before the routine can reach its matching
    // Release.
    Retain();
    _coroutines->Run(LoadRoutine(this, _with, Scene));
}

engine::Routine LoadGameSceneCommand::LoadRoutine(LoadGameSceneCommand* command, Collaborators with,
                                                  Scenes::Static scene) {
    co_await engine::NextFrame{};
    if (with.LoadStart) with.LoadStart->Dispatch(scene);
    with.SceneManager->Load(ScenesData::GetSceneName(scene), false);
    co_await engine::NextFrame{};
    // Last use of command; LoadFinish below goes out through the routine's own copy.
    command->Release();
    if (with.LoadFinish) with.LoadFinish->Dispatch(scene);
}

}  // namespace game
