#pragma once

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

namespace game {

// What the tutorial model needs of a step: the steps themselves live in the
// scene layer and are made through the flow's factories.
class ITutorialStep {
public:
    // Raised with the finishing step; the tutorial model handles the first.
    engine::Event<ITutorialStep*> OnStepFinished;

    virtual ~ITutorialStep() = default;
    virtual void Inject(engine::Injector& injector) = 0;
    // Lets go of every collaborator and stops the step's scripts.
    virtual void Uninject() = 0;
    // Starts the step's script.
    virtual void InitStep() = 0;
    // Undoes what InitStep subscribed to; runs once, when the step finishes.
    virtual void DestroyStep() {}
};

}  // namespace game
