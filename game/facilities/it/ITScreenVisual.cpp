/*
 * Runs an endless belt of icons across a screen and, apart from that, fades the screen and its
 * effect on or off. Start checks the content and launches IconLoop, which rotates a queue of icons
 * and uses Slide for the way in, while the way out is a tween it leaves running. SetActivity does
 * not touch the loop, so icons keep moving on a dark screen.
 */
#include "game/facilities/it/ITScreenVisual.h"

#include "game/facilities/ContentError.h"
#include "game/facilities/FacilityParticleEmitter.h"
#include "game/utils/TweenHelpers.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <deque>

namespace game {

void ITScreenVisual::DescribeFields(engine::FieldSet& f) {
    f.Field("IconUpdateSpeed", &ITScreenVisual::_iconUpdateSpeed)
        .Field("IconViewTime", &ITScreenVisual::_iconViewTime)
        .Field("Vfx", &ITScreenVisual::_vfx)
        .Field("Group", &ITScreenVisual::_group)
        .Custom("Icons", ReadIcons)
        .Field("Start", &ITScreenVisual::_start)
        .Field("Mid", &ITScreenVisual::_mid)
        .Field("End", &ITScreenVisual::_end);
}

void ITScreenVisual::ReadIcons(engine::Component& c, const nlohmann::json& j,
                               engine::LoadContext& ctx) {
    auto& icons = static_cast<ITScreenVisual&>(c)._icons;
    engine::ReadValue(j, icons, ctx);
    // Refused at load, because IconLoop takes the front of the queue without asking whether there
    // is one.
    if (icons.empty()) throw engine::DataError("an IT screen needs at least one icon");
}

void ITScreenVisual::SetActivity(bool active) {
    _active = active;
    if (engine::CanvasGroup* group = _group.Get())
        TweenExtensions::DoSetAlpha(*group, active ? 1.0f : 0.0f, 0.25f);
    if (FacilityParticleEmitter* vfx = _vfx.Get()) active ? vfx->Play() : vfx->Stop();
}

void ITScreenVisual::Start() {
    if (_icons.empty()) {
        ReportContentError(object(), "ITScreenVisual.Icons",
                           "an IT screen needs at least one icon");
        return;
    }
    // IconLoop dereferences these points without a check of its own, so it is not started unless
    // they are there.
    if (!_start.Get() || !_mid.Get() || !_end.Get()) {
        ReportContentError(object(), "ITScreenVisual", "Start, Mid and End must all be set");
        return;
    }
    StartRoutine(IconLoop(this));
}

// Moves the icon and finishes when it has arrived. A zero or negative duration places it directly,
// and a missing icon or target ends the routine at once.
engine::Routine ITScreenVisual::Slide(engine::Ref<engine::Object> icon,
                                      engine::Ref<engine::Object> to, float seconds) {
    engine::Object* i = icon.Get();
    engine::Object* t = to.Get();
    if (!i || !t) co_return;
    if (seconds > 0.0f) {
        co_await engine::Tweens::Move(i->transform(), t->transform().position(), seconds);
    } else {
        i->transform().SetPosition(t->transform().position());
    }
}

engine::Routine ITScreenVisual::IconLoop(ITScreenVisual* self) {
    // The loop rotates its own copy, so the order in _icons stays as loaded.
    std::deque<engine::Ref<engine::Object>> icons(self->_icons.begin(), self->_icons.end());
    const glm::vec3 start = self->_start->transform().position();
    for (auto& icon : icons) {
        if (engine::Object* i = icon.Get()) i->transform().SetPosition(start);
    }
    while (true) {
        // Taking the front and putting it back at the end gives a round trip: A, B, C shows A, B,
        // C, A and so on.
        engine::Ref<engine::Object> icon = icons.front();
        icons.pop_front();
        icons.push_back(icon);
        self->_current = icon;
        if (engine::Object* i = icon.Get()) {
            // The icon may still be sliding to End from its last turn; that tween must stop or it
            // would pull against the new one. With a single icon this happens on every round, and
            // it jumps back to Start.
            engine::Tweens::Kill(i->transform());
            i->transform().SetPosition(self->_start->transform().position());
        }
        co_await Slide(icon, self->_mid, self->_iconUpdateSpeed);
        // Each step waits at least a frame, whatever its duration.
        if (self->_iconUpdateSpeed <= 0.0f) co_await engine::NextFrame{};
        // This wait also holds the loop back when the icon is gone and Slide returned immediately.
        if (self->_iconViewTime > 0.0f) {
            co_await engine::Seconds{self->_iconViewTime};
        } else {
            co_await engine::NextFrame{};
        }
        // The leaving icon and the next one move at the same time.
        if (engine::Object* i = icon.Get()) {
            if (self->_iconUpdateSpeed > 0.0f) {
                // Not awaited, so the next round starts now and its icon slides in meanwhile. With
                // 0.5 s slides and a 2 s rest, a new icon sets off about every 2.5 s.
                engine::Tweens::Move(i->transform(), self->_end->transform().position(),
                                     self->_iconUpdateSpeed);
            } else {
                i->transform().SetPosition(self->_end->transform().position());
            }
        }
    }
}

}  // namespace game
