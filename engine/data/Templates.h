#pragma once

#include "engine/core/Fwd.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

// Objects defined in template files (assets/Templates/NAME.json), made on
// demand. A template that fails to read logs why and yields nullptr.
class Templates {
public:
    // Under parent (local placement from the file), or at the scene root.
    static Object* Instantiate(const std::string& name, Transform* parent = nullptr);
    // At a world position and rotation, optionally under a parent.
    static Object* Instantiate(const std::string& name, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent = nullptr);
    // Builds without running the lifecycle (scene loading runs it later).
    static Object* Build(const std::string& name, Transform* parent, Scene* scene,
                         std::string& error);
    static bool Exists(const std::string& name);
    static void ClearCache();
};

}  // namespace engine
