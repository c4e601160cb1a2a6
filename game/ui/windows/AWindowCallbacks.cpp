/*
 * Brackets the base close with two hooks, which run even without a service.
 */
#include "game/ui/windows/AWindowCallbacks.h"

namespace game {

void AWindowCallbacks::Close() {
    OnBeforeClose();
    AWindowBase::Close();
    OnAfterClosed();
}

}  // namespace game
