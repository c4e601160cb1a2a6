#pragma once

#include "engine/render/Ray.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

enum class ProjectionMode : int32_t { Perspective = 0, Orthographic = 1 };

// Camera maths, no GPU state. A camera looks along its local +z (the forward of
// every scene object) with +y up; the world is right-handed, so the screen's
// right is the camera's local -x. Screen points are pixels with (0, 0) at the
// top-left corner of the viewport, and "depth" is the distance in front of the
// camera measured along Forward().
class Camera {
public:
    ProjectionMode Projection = ProjectionMode::Perspective;
    float FieldOfView = 60.0f;  // vertical, degrees
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    float OrthographicSize = 5.0f;  // half the view's height in world units
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::ivec2 Viewport{720, 1280};  // pixels
    // Bit n set: objects on layer n are drawn.
    uint32_t CullingMask = 0xFFFFFFFFu;

    float Aspect() const;
    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;

    // Turns the camera so that it looks at `target`, keeping `up` up where it can.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

    // OpenGL conventions: view space looks down -z, clip depth -1..1.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjection() const;

    // x, y in pixels from the top-left; z the depth (negative behind the camera).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point under screen pixel (x, y) at depth z.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the pixel, unit direction.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    bool SeesLayer(int32_t layer) const {
        return layer >= 0 && layer < 32 &&
               (CullingMask & (1u << static_cast<uint32_t>(layer))) != 0;
    }
};

}  // namespace engine
