/*
 * Shows whether a processing zone is active through two optional effects, a border colour and an
 * outline that pops up. SetActivity passes on real changes of state to Activate or Deactivate,
 * which start tweens from the described fields. Each kills the tweens still running on its targets
 * first, so quick switching does not leave two of them pulling in opposite directions.
 */
#include "game/facilities/ProcessingZoneController.h"

#include "game/facilities/ZoneBorderShape.h"
#include "game/utils/TweenHelpers.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

void ProcessingZoneController::DescribeFields(engine::FieldSet& f) {
    f.Field("UseRecolor", &ProcessingZoneController::_useRecolor);
    f.Field("ZoneBorder", &ProcessingZoneController::_zoneBorder);
    f.Field("ZoneDefaultColor", &ProcessingZoneController::_zoneDefaultColor);
    f.Field("ZoneActiveColor", &ProcessingZoneController::_zoneActiveColor);
    f.Field("UseBorder", &ProcessingZoneController::_useBorder);
    f.Field("Outline", &ProcessingZoneController::_outline);
    f.Field("OutlineDefaultScale", &ProcessingZoneController::_outlineDefaultScale);
    f.Field("OutlineActiveScale", &ProcessingZoneController::_outlineActiveScale);
}

void ProcessingZoneController::Awake() {
    _activityState = false;
    if (engine::Object* outline = _outline.Get()) {
        // Sets the idle look directly, matching the inactive state, so the first SetActivity(true)
        // has something to animate from.
        outline->transform().SetLocalScale(_outlineDefaultScale);
        outline->SetActive(false);
    }
    if (ZoneBorderShape* border = _zoneBorder.Get()) border->SetColor(_zoneDefaultColor);
}

void ProcessingZoneController::SetActivity(bool active) {
    // Repeated calls with the same state return here and do not restart the animation.
    if (active == _activityState) return;
    if (active) {
        Activate();
    } else {
        Deactivate();
    }
}

void ProcessingZoneController::Activate() {
    _activityState = true;
    ZoneBorderShape* border = _zoneBorder.Get();
    if (_useRecolor && border) {
        engine::Tweens::Kill(*border);
        TweenExtensions::DoSetColor(*border, _zoneActiveColor, 0.25f);
    }
    engine::Object* outline = _outline.Get();
    if (_useBorder && outline) {
        engine::Transform& t = outline->transform();
        // Back to the default size, so the growth runs its full range even if it interrupts a
        // shrink.
        t.SetLocalScale(_outlineDefaultScale);
        outline->SetActive(true);
        // A shrink still under way has to go, because its completion would switch the outline off
        // again.
        engine::Tweens::Kill(t);
        engine::Transform* target = &t;
        // The tween ends untouched with its object, so the callback never sees it gone.
        engine::Tweens::Scale(t, _outlineActiveScale, 0.15f)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([target] {
                engine::Tweens::PunchScale(*target, {0.025f, 0.05f, 0.0f}, 0.15f, 2, 1.0f);
            });
    }
}

void ProcessingZoneController::Deactivate() {
    _activityState = false;
    ZoneBorderShape* border = _zoneBorder.Get();
    if (_useRecolor && border) {
        engine::Tweens::Kill(*border);
        TweenExtensions::DoSetColor(*border, _zoneDefaultColor, 0.25f);
    }
    engine::Object* outline = _outline.Get();
    if (_useBorder && outline) {
        engine::Transform& t = outline->transform();
        // Drops a growth or punch in progress; the shrink then starts from whatever size the
        // outline has reached.
        engine::Tweens::Kill(t);
        engine::Object* hide = outline;
        engine::Tweens::Scale(t, _outlineDefaultScale, 0.15f).OnComplete([hide] {
            // Switched off after the shrink, as an inactive outline would not show it.
            hide->SetActive(false);
        });
    }
}

}  // namespace game
