/*
 * Shows a facility's processing progress as a fill, punches the canvas when a cycle finishes, and
 * shrinks the bar away while it sleeps. SetupProcessingBar picks the facility out of the injected
 * model, so Inject must come first; until a facility is set, Update and the finish handler do
 * nothing.
 */
#include "game/ui/world/UIProcessingBar.h"

#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/ui/world/UIParticleEmitter.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace game {

void UIProcessingBar::Inject(engine::Injector& injector) {
    injector.Into(_mapsModel);
}

// The state starts Active at creation, not here: a zone that starts before
// its bar may already have put it to sleep.
void UIProcessingBar::Start() {
    // The flag keeps the handler from being added twice and tells OnDestroy whether there is one
    // to remove.
    if (_mapsModel && !_subscribed) {
        _mapsModel->OnFacilityProcessingFinished.Add<&UIProcessingBar::ProcessingFinished>(this);
        _subscribed = true;
    }
}

void UIProcessingBar::OnDestroy() {
    if (_mapsModel && _subscribed)
        _mapsModel->OnFacilityProcessingFinished.Remove<&UIProcessingBar::ProcessingFinished>(this);
    _subscribed = false;
}

void UIProcessingBar::SetupProcessingBar(eFacility facility) {
    _facility = _mapsModel ? _mapsModel->GetFacility(facility) : nullptr;
    // A value outside the 0 to 1 range of the fill, so the next Update writes the new facility's
    // progress even if it equals the old one's.
    _lastProgress = -1;
}

void UIProcessingBar::Update() {
    if (!_facility) return;
    const float progress = _facility->ProcessingProgress();
    // NaN never equals itself, so a NaN progress gets past this test and is written as empty every
    // frame.
    if (progress == _lastProgress) return;
    _lastProgress = progress;
    // A cycle of no length divides to NaN or infinity: read NaN as empty.
    if (engine::UIImage* image = _progress.Get())
        image->fillAmount = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
}

void UIProcessingBar::ProcessingFinished(FacilityProcessingArgs args) {
    const eFacility type = args.Type;
    // The event carries the type of the facility that finished, and other facilities' cycles must
    // not punch this bar.
    if (!_facility || type != _facility->Type()) return;
    engine::Object* canvas = _canvas.Get();
    if (!canvas) return;
    // Earlier tweens on the canvas are ended first, so that they and the punch do not both drive
    // its scale.
    engine::Tweens::Kill(canvas->transform(), true);
    engine::Tweens::PunchScale(canvas->transform(), glm::vec3(0.3f, 0.3f, 0.0f), 0.4f, 4, 1.0f);
}

// Repeating the current state does nothing, so callers may set it freely without restarting the
// tween.
void UIProcessingBar::SetBarState(eProcessingBarState state) {
    if (state == _activeState) return;
    engine::Object* canvas = _canvas.Get();
    if (canvas) engine::Tweens::Kill(canvas->transform(), true);
    _activeState = state;
    UIParticleEmitter* vfx = _sleepVfx.Get();
    if (state == eProcessingBarState::Sleep) {
        if (canvas) engine::Tweens::Scale(canvas->transform(), 0.0f, 0.25f);
        if (vfx) {
            // An emitter only moves its particles while active, so its object is switched on
            // before Play. Waking does not switch it off again.
            vfx->object().SetActive(true);
            vfx->Play();
        }
    } else {
        if (canvas) engine::Tweens::Scale(canvas->transform(), 1.0f, 0.25f);
        // Stop without Clear: emission ends, but the bubbles already out live on to their end.
        if (vfx) vfx->Stop();
    }
}

void UIProcessingBar::DescribeFields(engine::FieldSet& f) {
    f.Field("Canvas", &UIProcessingBar::_canvas)
        .Field("SleepVfx", &UIProcessingBar::_sleepVfx)
        .Field("Progress", &UIProcessingBar::_progress);
}

}  // namespace game
