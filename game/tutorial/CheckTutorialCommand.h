#pragma once

#include "game/model/ModelFwd.h"

#include "engine/inject/Command.h"
#include "engine/inject/Injector.h"

#include <memory>

namespace game {

// The last command of the game start sequence: starts every tutorial step
// not yet completed, injecting the steps from this command's context.
class CheckTutorialCommand : public engine::Command {
public:
    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    std::shared_ptr<TutorialModel> _tutorialModel;
    // Valid while the sequence runs this command: it holds the bindings.
    engine::Injector _injector{nullptr};
};

}  // namespace game
