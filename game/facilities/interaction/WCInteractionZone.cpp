/*
 * Plays one visit to the seat as a coroutine: approach, sit down behind the blur, wait out the
 * processing, step back and walk off. ShowBlur starts a second coroutine that keeps turning the
 * blur to the camera; HideBlur ends it and shrinks the blur over 0.25 s, while SceneCut ends it
 * and hides the blur at once. The three share _blurShown, which tells a shrink that finishes late
 * whether the blur has been wanted again.
 */
#include "game/facilities/interaction/WCInteractionZone.h"

#include "game/camera/FollowCameraController.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/tween/Tweens.h"

namespace game {

void WCInteractionZone::DescribeFields(engine::FieldSet& f) {
    FacilityProcessingZone::DescribeFields(f);
    f.Field("StartPoint", &WCInteractionZone::_wcStartPoint)
        .Field("SitPoint", &WCInteractionZone::_wcSitPoint)
        .Field("FinishPoint", &WCInteractionZone::_wcFinishPoint)
        .Field("BlurOrigin", &WCInteractionZone::_blurOrigin);
}

void WCInteractionZone::Inject(engine::Injector& injector) {
    FacilityInteractionZone::Inject(injector);
    injector.Into(_followCameraController);
}

void WCInteractionZone::SetUp() {
    FacilityInteractionZone::SetUp();
    if (engine::Object* blur = _blurOrigin.Get()) {
        blur->transform().SetLocalScale(glm::vec3(0.0f));
        blur->SetActive(false);
    }
}

engine::Routine WCInteractionZone::InteractionLogic(UnitModules unit) {
    return Scene(this, unit);
}

void WCInteractionZone::ShowBlur() {
    engine::Object* blur = _blurOrigin.Get();
    if (!blur) return;
    // Raised before the tweens are touched, so a completion callback left over from HideBlur finds
    // the blur wanted and leaves it active.
    _blurShown = true;
    blur->SetActive(true);
    engine::Tweens::Kill(blur->transform());
    engine::Tweens::Scale(blur->transform(), 1.0f, 0.25f);
    // Stopping the previous turning loop first keeps a repeated call from leaving two of them
    // running.
    StopRoutine(_blurRoutine);
    _blurRoutine = StartRoutine(FaceCamera(this));
}

void WCInteractionZone::HideBlur() {
    StopRoutine(_blurRoutine);
    _blurRoutine.Reset();
    _blurShown = false;
    engine::Object* blur = _blurOrigin.Get();
    if (!blur) return;
    // The callback may run after the blur or the zone is gone, so it holds Refs and looks both up
    // again. With the zone gone, a surviving blur is still switched off.
    engine::Ref<engine::Object> ref = blur->ref();
    engine::Ref<WCInteractionZone> zone = engine::Ref<WCInteractionZone>::From(this);
    engine::Tweens::Kill(blur->transform());
    engine::Tweens::Scale(blur->transform(), 0.0f, 0.25f).OnComplete([ref, zone] {
        // A scene that showed the blur again meanwhile keeps it.
        WCInteractionZone* self = zone.Get();
        if (engine::Object* b = ref.Get(); b && !(self && self->_blurShown)) b->SetActive(false);
    });
}

void WCInteractionZone::SceneCut() {
    StopRoutine(_blurRoutine);
    _blurRoutine.Reset();
    _blurShown = false;
    if (engine::Object* blur = _blurOrigin.Get()) {
        engine::Tweens::Kill(blur->transform());
        blur->transform().SetLocalScale(glm::vec3(0.0f));
        blur->SetActive(false);
    }
}

engine::Routine WCInteractionZone::FaceCamera(WCInteractionZone* self) {
    while (true) {
        // Both objects are looked up every frame; while either is missing the turn is skipped and
        // the loop goes on until StopRoutine ends it.
        engine::Object* blur = self->_blurOrigin.Get();
        if (FollowCameraController* camera = self->_followCameraController.Get(); camera && blur)
            blur->transform().LookAt(camera->CameraPosition());
        co_await engine::NextFrame{};
    }
}

engine::Routine WCInteractionZone::Scene(WCInteractionZone* self, UnitModules unit) {
    const glm::vec3 here = self->transform().position();
    const glm::vec3 start = PointOf(self->_wcStartPoint, here);
    const glm::vec3 sit = PointOf(self->_wcSitPoint, here);
    const glm::vec3 finish = PointOf(self->_wcFinishPoint, here);

    co_await ApproachSeat(unit, start, self->_wcSitPoint);

    self->ShowBlur();
    SetState(unit, eAnimState::Sitting);
    // The short walk onto the seat is not awaited: processing begins after the fixed 0.2 s.
    WalkTo(unit, sit, false);
    co_await engine::Seconds{0.2};

    co_await self->Processing();

    SetState(unit, eAnimState::Idle);
    WalkTo(unit, start, false);
    co_await engine::Seconds{0.2};

    // The blur shrinks while the player is still stepping back to the start point.
    self->HideBlur();
    co_await engine::NextFrame{};
    co_await WaitUntilStill(unit);

    co_await WalkOff(unit, finish);
}

}  // namespace game
