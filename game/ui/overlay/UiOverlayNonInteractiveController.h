#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/model/IOverlaySpawner.h"

#include <string>

namespace game {

// The overlay layer that takes no touches: world pointers and hints are
// spawned into it. It is the models' IOverlaySpawner.
class UiOverlayNonInteractiveController : public engine::Component, public IOverlaySpawner {
public:
    // A new instance of the template (Templates/NAME.json) under the holder;
    // nullptr, logged, when the template cannot be built.
    engine::Object* SpawnObject(const std::string& templateName) override;
    // The new instance's component of type T; nullptr when it has none (the
    // instance is then destroyed again).
    template <class T>
    T* SpawnObject(const std::string& templateName) {
        engine::Object* obj = SpawnObject(templateName);
        if (!obj) return nullptr;
        if (T* c = obj->GetComponent<T>()) return c;
        engine::Object::Destroy(obj);
        return nullptr;
    }

    engine::Transform* holder() const;

    static void DescribeFields(engine::FieldSet& f);

private:
    engine::Ref<engine::Object> _holder;
};

}  // namespace game
