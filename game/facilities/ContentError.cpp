/*
 * Builds a readable path for a faulty object and hands it, with the component and problem, to the
 * world's Fail.
 */
#include "game/facilities/ContentError.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

std::string ObjectPathOf(const engine::Object& object) {
    std::string path = object.name();
    // Climbs to the root, putting each parent in front: "Child" becomes "Parent/Child". The scene
    // prefix is added last, if there is a scene.
    for (engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->object().name() + "/" + path;
    if (engine::Scene* scene = object.scene()) path = scene->name() + ": " + path;
    return path;
}

void ReportContentError(const engine::Object& object, const std::string& component,
                        const std::string& problem) {
    object.world().Fail(ObjectPathOf(object) + ": " + component + ": " + problem);
}

}  // namespace game
