#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldRegistry.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace engine {
class CanvasGroup;
}

namespace game {

class FacilityParticleEmitter;

// The IT desk's screen: its icons slide in from Start to Mid, rest there and
// slide on to End while the next one comes in, forever, whether or not the
// screen is lit. SetActivity fades the screen's group in or out and plays or
// stops its effect. Every step of the loop takes at least a frame, so zero
// durations cannot spin it.
//
// File fields: "IconUpdateSpeed" (seconds a slide, 0.5), "IconViewTime"
// (seconds an icon rests, 2), "Vfx" ("#id" of a FacilityParticleEmitter,
// optional), "Group" ("#id" of a CanvasGroup, optional), "Icons" (one or more
// "#id"s), "Start", "Mid", "End" ("#id").
class ITScreenVisual : public engine::Component {
public:
    void SetActivity(bool active);
    bool IsActive() const { return _active; }
    // The icon now resting or arriving at Mid; nullptr before the loop runs.
    engine::Object* CurrentIcon() const { return _current.Get(); }

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;

private:
    static void ReadIcons(engine::Component& c, const nlohmann::json& j, engine::LoadContext& ctx);
    static engine::Routine IconLoop(ITScreenVisual* self);
    static engine::Routine Slide(engine::Ref<engine::Object> icon, engine::Ref<engine::Object> to,
                                 float seconds);

    float _iconUpdateSpeed = 0.5f;
    float _iconViewTime = 2.0f;
    engine::Ref<FacilityParticleEmitter> _vfx;
    engine::Ref<engine::CanvasGroup> _group;
    std::vector<engine::Ref<engine::Object>> _icons;
    engine::Ref<engine::Object> _start;
    engine::Ref<engine::Object> _mid;
    engine::Ref<engine::Object> _end;

    engine::Ref<engine::Object> _current;
    bool _active = false;
};

}  // namespace game
