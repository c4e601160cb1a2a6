/*
 * Brackets a transition with a block on UI input: one command blocks, the other unblocks. Both
 * hold their sequence for a frame through a shared coroutine.
 */
#include "game/app/TransitionCommands.h"

#include "engine/inject/Injector.h"
#include "game/core/CoroutineProviderService.h"
#include "game/ui/overlay/UiOverlayUiBlockerController.h"

namespace game {

namespace {
// The command stays alive while it holds its sequence, so the pointer is
// good until Release.
engine::Routine ReleaseNextFrame(engine::Command* command,
                                 std::shared_ptr<UiOverlayUiBlockerController> unblock) {
    co_await engine::NextFrame{};
    // Unblock comes before Release, so whatever follows in the sequence starts with input already
    // open.
    if (unblock) unblock->Unblock();
    command->Release();
}
}  // namespace

void ShowTransitionCommand::Inject(engine::Injector& injector) {
    injector.Into(_blocker);
    injector.Into(_coroutines);
}

void ShowTransitionCommand::Execute() {
    if (_blocker) _blocker->Block();
    if (!_coroutines) return;
    Retain();
    // Passing no blocker keeps input blocked after the frame; HideTransitionCommand lifts it.
    _coroutines->Run(ReleaseNextFrame(this, nullptr));
}

void HideTransitionCommand::Inject(engine::Injector& injector) {
    injector.Into(_blocker);
    injector.Into(_coroutines);
}

void HideTransitionCommand::Execute() {
    // With nothing to run the coroutine, unblocks at once rather than leaving input blocked.
    if (!_coroutines) {
        if (_blocker) _blocker->Unblock();
        return;
    }
    Retain();
    _coroutines->Run(ReleaseNextFrame(this, _blocker));
}

}  // namespace game
