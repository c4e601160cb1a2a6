/*
 * Turns the application's pause, focus and quit events into an immediate UpdateAll on the storage
 * service while the component is enabled. OnEnable and OnDisable add and remove the same three
 * handlers, so the two lists must stay matched. Without an injected service the handlers do
 * nothing.
 */
#include "game/storage/SaveTriggerComponent.h"

#include "game/storage/LocalStorageService.h"

#include "engine/core/Application.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"

namespace game {

void SaveTriggerComponent::Inject(engine::Injector& injector) {
    injector.Into(_localStorageService);
}

void SaveTriggerComponent::OnEnable() {
    engine::Application::pauseChanged().Add<&SaveTriggerComponent::OnPause>(this);
    engine::Application::focusChanged().Add<&SaveTriggerComponent::OnFocus>(this);
    engine::Application::quitting().Add<&SaveTriggerComponent::OnQuit>(this);
}

void SaveTriggerComponent::OnDisable() {
    engine::Application::pauseChanged().Remove<&SaveTriggerComponent::OnPause>(this);
    engine::Application::focusChanged().Remove<&SaveTriggerComponent::OnFocus>(this);
    engine::Application::quitting().Remove<&SaveTriggerComponent::OnQuit>(this);
}

void SaveTriggerComponent::OnPause(bool paused) {
    if (paused && _localStorageService) _localStorageService->UpdateAll();
}

// A pause that also takes the focus away saves twice, once for each event.
void SaveTriggerComponent::OnFocus(bool focused) {
    if (!focused && _localStorageService) _localStorageService->UpdateAll();
}

void SaveTriggerComponent::OnQuit() {
    if (_localStorageService) _localStorageService->UpdateAll();
}

}  // namespace game
