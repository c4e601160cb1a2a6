#pragma once

#include "game/core/CoreFwd.h"

#include "engine/core/Fwd.h"
#include "engine/inject/Command.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace game {

class ConsentWindow;

// Holds the game start until the player has accepted the consent window
// (once per device: remembered as "consent_trigger" = 1), then starts the
// analytics sink and lets the sequence go on once the window has closed.
class ConsentCheckCommand : public engine::Command {
public:
    static constexpr const char* ConsentKey = "consent_trigger";
    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    struct With {
        std::shared_ptr<ConsentWindow> window;
        std::shared_ptr<engine::ISettingsStore> store;
        std::shared_ptr<engine::AnalyticsSink> sdk;
    };
    static engine::Routine Gate(engine::Command* command, With with);
    With _with;
    std::shared_ptr<CoroutineProviderService> _coroutines;
};

}  // namespace game
