#pragma once

#include "game/core/CoreFwd.h"

#include "engine/inject/Command.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace game {

class UiOverlayUiBlockerController;

// Blocks UI input, then lets the sequence go on one frame later.
class ShowTransitionCommand : public engine::Command {
public:
    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    std::shared_ptr<UiOverlayUiBlockerController> _blocker;
    std::shared_ptr<CoroutineProviderService> _coroutines;
};

// One frame later unblocks UI input and lets the sequence go on.
class HideTransitionCommand : public engine::Command {
public:
    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    std::shared_ptr<UiOverlayUiBlockerController> _blocker;
    std::shared_ptr<CoroutineProviderService> _coroutines;
};

}  // namespace game
