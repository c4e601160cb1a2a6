/*
 * Runs one need's refill hint as a single script, from waiting for the flats to completing the
 * step. The script first rules out players who need no hint, then polls the need each frame until
 * it reaches the trigger. After that it takes the tutorial's active sequence, moves the camera to
 * the marker and keeps a pointer up until the need has recovered. The sequence is held from the
 * camera move to the end, so it must be released on the way out.
 */
#include "game/tutorial/ANeedRefillStep.h"

#include "game/camera/FollowCameraController.h"
#include "game/model/MapsModel.h"
#include "game/model/NotificationsModel.h"
#include "game/model/PlayerParametersModel.h"
#include "game/model/PlayerParametersModelSave.h"
#include "game/model/TutorialModel.h"
#include "game/storage/LocalStorageService.h"
#include "game/ui/world/UIWorldNotification.h"
#include "game/units/Unit.h"

#include "engine/inject/Injector.h"

namespace game {

void ANeedRefillStep::Inject(engine::Injector& injector) {
    ATutorialStep::Inject(injector);
    injector.Into(_followCameraController);
    injector.Into(_playerParametersModel);
    injector.Into(_notificationsModel);
    injector.Into(_localStorageService);
}

void ANeedRefillStep::Uninject() {
    _followCameraController.Reset();
    _playerParametersModel.reset();
    _notificationsModel.reset();
    _localStorageService.reset();
    ATutorialStep::Uninject();
}

void ANeedRefillStep::InitStep() {
    Run(WaitForFacility(std::static_pointer_cast<ANeedRefillStep>(shared_from_this())));
}

// Any need other than Happiness is counted as hunger. Without the storage service the count is 0,
// which reads as never refilled.
int64_t ANeedRefillStep::RefillCount() const {
    if (!_localStorageService) return 0;
    const auto record = _localStorageService->Get<PlayerParametersModelSave>();
    return _need == ePlayerParam::Happiness ? record->PlayerHappinessRestoreCnt
                                            : record->PlayerHungerRestoreCnt;
}

// Without the model the need reads as full: with a trigger of 0.3, for example, 1.0 > 0.3 keeps
// the script waiting instead of starting the hint.
float ANeedRefillStep::NeedValue() const {
    return _playerParametersModel ? _playerParametersModel->GetPlayerParamValue(_need) : 1.0f;
}

bool ANeedRefillStep::IsPlayerInInteraction() const {
    engine::Object* player = _player.Get();
    Unit* unit = player ? player->GetComponent<Unit>() : nullptr;
    return unit && unit->IsInInteraction();
}

void ANeedRefillStep::SetNotificationVisible(bool visible) {
    if (auto* view = dynamic_cast<UIWorldNotification*>(_notification.Get()))
        view->SetVisibility(visible);
}

engine::Routine ANeedRefillStep::WaitForFacility(std::shared_ptr<ANeedRefillStep> self) {
    // Yielding first means CompleteStep is never reached from inside InitStep.
    co_await engine::NextFrame{};
    if (self->_mapsModel && self->_mapsModel->LoadedMap() == eMap::Mansion) {
        self->CompleteStep();
        co_return;
    }
    co_await self->WaitMap(eMap::Flats);
    if (self->RefillCount() >= 1) {
        self->CompleteStep();
        co_return;
    }
    while (self->NeedValue() > self->_trigger) co_await engine::NextFrame{};

    auto marker = std::make_shared<MarkerRequest>(self->_marker);
    co_await self->GetMarker(marker);
    co_await self->GetPlayer();
    co_await self->WaitOtherSequence();
    // WaitOtherSequence only waits, so the sequence is taken right after it, before the script
    // yields again.
    if (TutorialModel* tutorial = self->Tutorial()) tutorial->SetAsCurrentSequence(self.get());
    if (FollowCameraController* camera = self->_followCameraController.Get())
        camera->Focus(marker->Object.Get(), FOCUS_TIME);
    co_await engine::Seconds{FOCUS_HOLD};
    // The camera is looked up again because it may have gone during the hold.
    if (FollowCameraController* camera = self->_followCameraController.Get()) camera->FocusStop();

    // The general slot is shared with the mood feedback: this step spawns its
    // own pointer once the slot is free and never steers or removes another's.
    bool spawned = false;
    bool inInteraction = false;
    while (self->NeedValue() < self->_trigger) {
        NotificationsModel* notifications = self->_notificationsModel.get();
        if (!spawned && notifications && !notifications->HasGenericNotification()) {
            self->_notification = notifications->SpawnNotification(self->_type, self->_player,
                                                                   marker->Object, self.get());
            spawned = true;
            // The new pointer counts as shown. If the player is already in an interaction, the
            // check below sees the difference and hides it in the same frame.
            inInteraction = false;
        }
        // Acts only on a change, so visibility is set once when an interaction starts and once
        // when it ends.
        if (spawned && self->IsPlayerInInteraction() != inInteraction) {
            inInteraction = !inInteraction;
            self->SetNotificationVisible(!inInteraction);
        }
        co_await engine::NextFrame{};
    }
    if (self->_notificationsModel) self->_notificationsModel->DestroyNotification(self.get());
    self->_notification.Reset();
    // Must come before CompleteStep, which leads to the injections being released, after which
    // Tutorial() gives nothing.
    if (TutorialModel* tutorial = self->Tutorial()) tutorial->ReleaseSequence(self.get());
    self->CompleteStep();
}

}  // namespace game
