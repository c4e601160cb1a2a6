/*
 * Ties one start signal to the two loader commands and fires it at launch, so the bindings must be
 * in place before OnLaunch.
 */
#include "game/app/LoaderContext.h"

#include "game/app/LoadGameSceneCommand.h"
#include "game/app/LoaderContextStartCommand.h"
#include "game/core/Signals.h"

namespace game {

void LoaderContext::MapBindings() {
    Signals();
    Commands();
}

void LoaderContext::Signals() {
    Bind<LoaderContextStartSignal>().ToSingleton().CrossContext();
}

void LoaderContext::Commands() {
    // The overlay command comes first, so it runs before the scene load is requested.
    commandBinder()
        .Bind<LoaderContextStartSignal>()
        .To<LoaderContextStartCommand>()
        .To<LoadGameSceneCommand>()
        .InSequence()
        .Once();
}

void LoaderContext::OnLaunch() {
    if (auto start = GetInstance<LoaderContextStartSignal>()) start->Dispatch();
}

}  // namespace game
