/*
 * Shows and hides the props a unit holds by activating their objects and tweening their scale. The
 * three setters share ToggleObject, which ignores a missing prop.
 */
#include "game/units/UnitObjects.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

void UnitObjects::Init(const UnitModules& modules) {
    _unitModules = modules;
    for (engine::Object* prop : {_fork.Get(), _homelessSign.Get(), _speaker.Get()}) {
        if (prop) prop->SetActive(false);
    }
}

void UnitObjects::OMSetFork(bool on) {
    ToggleObject(_fork.Get(), on);
}

void UnitObjects::OMSetSign(bool on) {
    ToggleObject(_homelessSign.Get(), on);
}

void UnitObjects::OMSetSoeaker(bool on) {
    ToggleObject(_speaker.Get(), on);
}

void UnitObjects::ToggleObject(engine::Object* prop, bool on) {
    if (!prop) return;
    engine::Transform& t = prop->transform();
    if (on) {
        t.SetLocalScale(glm::vec3(1.0f));
        prop->SetActive(true);
        t.SetLocalScale(glm::vec3(0.0f));
        // Stops an earlier hide, whose completion would otherwise deactivate the prop just
        // switched on.
        engine::Tweens::Kill(t);
        engine::Tweens::Scale(t, 1.0f, TOGGLE_TIME);
        return;
    }
    prop->SetActive(true);
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Kill(t);
    engine::Ref<engine::Object> ref = prop->ref();
    // The scale is already 0, so this tween only serves as a delay. The callback holds a weak
    // handle because the prop may be destroyed before it runs.
    engine::Tweens::Scale(t, 0.0f, TOGGLE_TIME).OnComplete([ref] {
        if (engine::Object* o = ref.Get()) o->SetActive(false);
    });
}

void UnitObjects::DescribeFields(engine::FieldSet& f) {
    f.Field("Fork", &UnitObjects::_fork)
        .Field("HomelessSign", &UnitObjects::_homelessSign)
        .Field("Speaker", &UnitObjects::_speaker);
}

}  // namespace game
