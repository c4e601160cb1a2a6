/*
 * Holds a command sequence with Retain, lets a coroutine wait for consent over as many frames as
 * needed, and resumes the sequence with Release.
 */
#include "game/analytics/ConsentCheckCommand.h"

#include "engine/inject/Injector.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/store/SettingsStore.h"
#include "game/core/CoroutineProviderService.h"
#include "game/ui/popups/ConsentWindow.h"

namespace game {

void ConsentCheckCommand::Inject(engine::Injector& injector) {
    injector.Into(_with.window);
    injector.Into(_with.store);
    injector.Into(_with.sdk);
    injector.Into(_coroutines);
}

// Takes its pointers by value, so the suspended coroutine keeps its own shares of the services.
engine::Routine ConsentCheckCommand::Gate(engine::Command* command, With with) {
    bool given =
        with.store && with.store->HasKey(ConsentKey) && with.store->GetInt(ConsentKey) == 1;
    if (given) {
        if (with.sdk) with.sdk->Start();
        if (with.window) with.window->HideWindow();
    } else if (with.window) {
        with.window->ShowWindow();
        co_await engine::NextFrame{};
        while (!with.window->IsConfirmed()) co_await engine::NextFrame{};
        // Stored before the sink starts; the next run reads this 1 as given.
        if (with.store) with.store->SetInt(ConsentKey, 1);
        if (with.sdk) with.sdk->Start();
        with.window->HideWindow();
    }
    while (with.window && !with.window->IsClosed()) co_await engine::NextFrame{};
    command->Release();
}

void ConsentCheckCommand::Execute() {
    if (!_coroutines) return;
    // Must come before Run: with no window, Gate reaches Release without waiting.
    Retain();
    _coroutines->Run(Gate(this, _with));
}

}  // namespace game
