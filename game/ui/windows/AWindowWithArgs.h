#pragma once

#include "game/ui/windows/AWindowCallbacks.h"

#include <memory>

namespace game {

// A window opened with requests of type T.
template <class T>
class AWindowWithArgs : public AWindowCallbacks {
public:
    // The request the window was last opened with; empty when that request
    // was not a T.
    std::shared_ptr<T> WindowArgs;

    void SetArgs(const std::shared_ptr<AWindowRequest<>>& request) override {
        WindowArgs = std::dynamic_pointer_cast<T>(request);
        OnOpened();
    }
};

}  // namespace game
