#pragma once

#include "game/ui/windows/AWindowBase.h"

namespace game {

// A window with hooks around its opening and closing; all are empty by default.
class AWindowCallbacks : public AWindowBase {
public:
    // Runs OnBeforeClose, then the manager's close, then OnAfterClosed.
    void Close() override;

protected:
    virtual void OnOpened() {}
    virtual void OnBeforeClose() {}
    virtual void OnAfterClosed() {}
};

}  // namespace game
