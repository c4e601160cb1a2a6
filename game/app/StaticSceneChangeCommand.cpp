/*
 * Loads the scene named by the payload, holding the command's sequence open from the moment a load
 * operation exists until its completion callback runs.
 */
#include "game/app/StaticSceneChangeCommand.h"

#include "engine/core/SceneManager.h"
#include "engine/inject/Injector.h"
#include "game/core/GameSceneManager.h"
#include "game/core/ScenesData.h"
#include "game/core/Signals.h"

namespace game {

void StaticSceneChangeCommand::Inject(engine::Injector& injector) {
    injector.Into(_scenes);
    injector.Into(_loadStart);
    injector.Into(_loadFinish);
}

void StaticSceneChangeCommand::Execute() {
    if (!_scenes) return;
    Scenes::Static scene = payload;
    if (_loadStart) _loadStart->Dispatch(scene);
    auto op = _scenes->LoadAsync(ScenesData::GetSceneName(scene), false);
    if (!op) return;
    Retain();
    // The sequence keeps this command alive while it holds.
    std::weak_ptr<SceneLoadFinishSignal> finish = _loadFinish;
    op->completed = [this, scene, finish] {
        // The callback holds the signal only weakly, so it may be gone by now; Release runs either
        // way, or the sequence would stay held.
        if (auto f = finish.lock()) f->Dispatch(scene);
        Release();
    };
}

}  // namespace game
