#pragma once

#include "engine/core/Component.h"
#include "game/ui/SceneFwd.h"
#include "game/ui/windows/AWindowRequest.h"

#include <memory>

namespace game {

// A window of the window manager: the component on the root of a template in
// Resources/Windows. The manager makes one instance per type on the first
// request and reuses it; only the manager that made it sets its back-reference.
class AWindowBase : public engine::Component {
public:
    // Runs while the window is still inactive, before it is shown.
    virtual void SetArgs(const std::shared_ptr<AWindowRequest<>>& request) = 0;
    // Asks the manager that made the window to close it.
    virtual void Close();
    // Lets go of what the manager injected when it opened the window.
    virtual void Uninject() {}

protected:
    std::shared_ptr<WindowsService> windowsService() const { return _windowsService.lock(); }

private:
    friend class WindowsService;
    std::weak_ptr<WindowsService> _windowsService;
};

}  // namespace game
