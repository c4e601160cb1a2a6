#include "game/app/GameContext.h"

#include "game/app/Signals.h"
#include "game/camera/FollowCameraController.h"

namespace game {

void GameContext::MapBindings() {
    _context = GetContextView();
    Signals();
    Controllers();
    Commands();
}

// Seen by this context only.
void GameContext::Signals() {
    Bind<GameContextStartSignal>().ToSingleton();
}

// The follow camera (cross-context) and the consent window are found in the
// game scene and bound here.
void GameContext::Controllers() { Bind<FollowCameraController>().ToSceneObject().CrossContext(); }

// The game start sequence is bound here.
void GameContext::Commands() {}

void GameContext::OnLaunch() {
    if (auto start = GetInstance<GameContextStartSignal>()) start->Dispatch();
}

}  // namespace game
