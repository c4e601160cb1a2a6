#pragma once

#include "game/model/ModelFwd.h"

#include "engine/core/Component.h"

#include <memory>

namespace game {

// Writes every cached record at once when the app is paused, loses focus or
// quits, whatever delayed writes are still waiting (they write the same
// content again later). Resuming and regaining focus do nothing. Sits on a
// system object that lives for the whole run.
class SaveTriggerComponent : public engine::Component {
public:
    void Inject(engine::Injector& injector) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPause(bool paused);
    void OnFocus(bool focused);
    void OnQuit();

    std::shared_ptr<LocalStorageService> _localStorageService;
};

}  // namespace game
