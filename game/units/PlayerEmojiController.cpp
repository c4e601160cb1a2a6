/*
 * Shows that the player is unhappy or hungry: first an emoji on the player, then a pointer to a
 * map marker. CheckStats polls both values; a drop below the trigger starts that need's React
 * routine, and StopReaction ends it once the value has recovered. The two routines share a single
 * emoji object, taken in turns through its active flag and _emojiOwner. The address of each Need
 * is the key under which its pointer is spawned and destroyed.
 */
#include "game/units/PlayerEmojiController.h"

#include "game/model/ITutorialMarker.h"
#include "game/model/NotificationsModel.h"
#include "game/model/PlayerParametersModel.h"
#include "game/model/TutorialModel.h"
#include "game/model/UnitsModel.h"
#include "game/ui/world/UIParamEmoji.h"
#include "game/ui/world/UIWorldNotification.h"
#include "game/units/Unit.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Templates.h"
#include "engine/inject/Injector.h"
#include "engine/tween/Tweens.h"

namespace game {

void PlayerEmojiController::DescribeFields(engine::FieldSet& f) {
    f.Field("EmojiPrefab", &PlayerEmojiController::_emojiPrefab)
        .Field("ShowOffset", &PlayerEmojiController::_showOffset)
        .Field("ShowTime", &PlayerEmojiController::_showTime)
        .Field("TriggerHappinessLevel", &PlayerEmojiController::_triggerHappinessLevel)
        .Field("TriggerHungerLevel", &PlayerEmojiController::_triggerHungerLevel);
}

void PlayerEmojiController::Inject(engine::Injector& injector) {
    injector.Into(_playerParametersModel);
    injector.Into(_notificationsModel);
    injector.Into(_unitsModel);
    injector.Into(_tutorialModel);
}

bool PlayerEmojiController::IsLow(ePlayerParam param) const {
    return NeedOf(param).Low;
}

bool PlayerEmojiController::IsReacting(ePlayerParam param) const {
    return NeedOf(param).Reaction.IsRunning();
}

IWorldNotification* PlayerEmojiController::Notification(ePlayerParam param) const {
    return NeedOf(param).Pointer.Get();
}

const PlayerEmojiController::Need& PlayerEmojiController::NeedOf(ePlayerParam param) const {
    return param == ePlayerParam::Hunger ? _hunger : _happiness;
}

void PlayerEmojiController::Start() {
    _happiness = Need{};
    _happiness.Param = ePlayerParam::Happiness;
    _hunger = Need{};
    _hunger.Param = ePlayerParam::Hunger;
    _hunger.Step = eTutorialSteps::s2_flats_food_speed_refill;
    _hunger.Marker = eTutorialMarkers::facility_hunger;
    _hunger.Type = eNotificationType::Hunger;
    if (!_emojiPrefab.empty()) {
        if (engine::Object* emoji =
                engine::Templates::Instantiate(_emojiPrefab.path, &transform())) {
            // React takes an active emoji object as one in use, so it has to start out hidden or
            // the first reaction would wait forever.
            emoji->SetActive(false);
            _emojiObject = emoji->ref();
        }
    }
    if (!_emojiObject) engine::Log::Warning("mood feedback: no emoji template, no emoji shows");
    StartRoutine(CheckStats(this));
}

void PlayerEmojiController::OnDestroy() {
    // The pointers outlive the player's object otherwise: they hang in the overlay.
    if (_notificationsModel) {
        _notificationsModel->DestroyNotification(&_happiness);
        _notificationsModel->DestroyNotification(&_hunger);
    }
}

engine::Routine PlayerEmojiController::CheckStats(PlayerEmojiController* self) {
    while (true) {
        self->Check(self->_happiness, self->_triggerHappinessLevel);
        self->Check(self->_hunger, self->_triggerHungerLevel);
        co_await engine::Seconds{0.5};
    }
}

// Both comparisons are strict: with a trigger of 30, a value of 29 makes the need low, 31 ends it,
// and exactly 30 changes nothing. The reaction starts on the crossing, not on each poll. An
// inactive parameter leaves the need as it stands.
void PlayerEmojiController::Check(Need& need, float trigger) {
    PlayerParametersModel* needs = _playerParametersModel.get();
    if (!needs || !needs->IsPlayerParamActive(need.Param)) return;
    const float value = needs->GetPlayerParamValue(need.Param);
    if (need.Low && value > trigger) {
        need.Low = false;
        StopReaction(need);
    } else if (!need.Low && value < trigger) {
        need.Low = true;
        StopRoutine(need.Reaction);
        need.Reaction = StartRoutine(React(this, &need));
    }
}

void PlayerEmojiController::StopReaction(Need& need) {
    StopRoutine(need.Reaction);
    need.Reaction.Reset();
    // A reaction stopped while its emoji shows lets go of it, or the other need waits forever.
    if (_emojiOwner == need.Param) HideEmoji();
    if (_notificationsModel) _notificationsModel->DestroyNotification(&need);
    need.Pointer.Reset();
}

void PlayerEmojiController::HideEmoji() {
    _emojiOwner = ePlayerParam::Undefined;
    engine::Object* emoji = _emojiObject.Get();
    if (!emoji) return;
    // Deactivating frees the emoji for a waiting React; a scale-up still running is killed first
    // so that it cannot act on the next showing.
    engine::Tweens::Kill(emoji->transform());
    emoji->SetActive(false);
}

// A player not yet registered, or one that is not a Unit, counts as free.
bool PlayerEmojiController::IsPlayerInInteraction() const {
    IUnit* player = _unitsModel ? _unitsModel->GetUnitWithType(eUnit::Player) : nullptr;
    const Unit* unit = dynamic_cast<const Unit*>(player);
    return unit && unit->IsInInteraction();
}

void PlayerEmojiController::SetPointerVisible(Need& need, bool visible) {
    if (auto* view = dynamic_cast<UIWorldNotification*>(need.Pointer.Get()))
        view->SetVisibility(visible);
}

engine::Routine PlayerEmojiController::React(PlayerEmojiController* self, Need* need) {
    co_await engine::NextFrame{};
    // Happiness alone waits for a scene to end; hunger may show its emoji in the middle of one.
    if (need->Param == ePlayerParam::Happiness) {
        while (self->IsPlayerInInteraction()) co_await engine::NextFrame{};
    }
    while (true) {
        const engine::Object* emoji = self->_emojiObject.Get();
        if (!emoji || !emoji->activeSelf()) break;
        co_await engine::NextFrame{};
    }

    // No suspension lies between the wait above and SetActive, so the two needs cannot both take
    // the emoji.
    if (engine::Object* emoji = self->_emojiObject.Get()) {
        self->_emojiOwner = need->Param;
        emoji->SetActive(true);
        emoji->transform().SetLocalPosition(self->_showOffset);
        emoji->transform().SetLocalScale(glm::vec3(0.0f));
        UIParamEmoji* view = emoji->GetComponent<UIParamEmoji>();
        if (view) view->Init(need->Param);
        co_await engine::Tweens::Scale(emoji->transform(), 1.0f, 0.25f);
        // The object may go during the scale-up, and the view with it, so it is checked again.
        if (view && self->_emojiObject) co_await view->Animate(self->_showTime);
        if (self->_emojiOwner == need->Param) self->HideEmoji();
    }

    // Asked once, after the emoji: if the step is still open, this low spell brings no pointer,
    // even if the step is completed later.
    if (!self->_tutorialModel || !self->_tutorialModel->IsCompleted(need->Step)) co_return;
    // The pointer needs the slot free and its facility's marker on the map;
    // without a marker there is simply no pointer.
    ITutorialMarker* marker = nullptr;
    // The marker is looked up afresh each frame. Nothing suspends between the break and the spawn,
    // so the pointers used there are the ones just checked.
    while (true) {
        NotificationsModel* notifications = self->_notificationsModel.get();
        marker = self->_tutorialModel->GetMarker(need->Marker);
        if (notifications && marker && !notifications->HasGenericNotification()) break;
        co_await engine::NextFrame{};
    }
    need->Pointer = self->_notificationsModel->SpawnNotification(
        need->Type, self->object().ref(), marker->MarkerTransform().object().ref(), need);
    bool inInteraction = self->IsPlayerInInteraction();
    self->SetPointerVisible(*need, !inInteraction);
    co_await engine::Seconds{1.0};
    // Has no exit of its own: the routine, and with it IsReacting, lasts until it is stopped, as
    // StopReaction does.
    while (true) {
        if (self->IsPlayerInInteraction() != inInteraction) {
            inInteraction = !inInteraction;
            self->SetPointerVisible(*need, !inInteraction);
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
