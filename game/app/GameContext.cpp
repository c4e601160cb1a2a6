#include "game/app/GameContext.h"

#include "game/analytics/ConsentCheckCommand.h"
#include "game/app/GameContextStartCommand.h"
#include "game/app/MapCommands.h"
#include "game/app/TransitionCommands.h"
#include "game/camera/FollowCameraController.h"
#include "game/core/Signals.h"
#include "game/tutorial/CheckTutorialCommand.h"
#include "game/ui/popups/ConsentWindow.h"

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
void GameContext::Controllers() {
    Bind<FollowCameraController>().ToSceneObject().CrossContext();
    Bind<ConsentWindow>().ToSceneObject();
}

// The game start sequence is bound here.
void GameContext::Commands() {
    commandBinder()
        .Bind<GameContextStartSignal>()
        .To<GameContextStartCommand>()
        .To<ConsentCheckCommand>()
        .To<ShowTransitionCommand>()
        .To<LoadHUDCommand>()
        .To<LoadMapCommand>()
        .To<HideTransitionCommand>()
        .To<CheckTutorialCommand>()
        .InSequence();
}

void GameContext::OnLaunch() {
    if (auto start = GetInstance<GameContextStartSignal>()) start->Dispatch();
}

}  // namespace game
