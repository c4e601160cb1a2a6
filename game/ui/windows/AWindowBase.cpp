/*
 * Hands the window's close to its service, or just logs a debug line when the weak reference no
 * longer yields one.
 */
#include "game/ui/windows/AWindowBase.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/ui/windows/WindowsService.h"

namespace game {

void AWindowBase::Close() {
    if (auto service = _windowsService.lock()) {
        service->CloseWindow(*this);
    } else {
        engine::Log::Debug("windows: ", object().name(), " has no window manager to close it");
    }
}

}  // namespace game
