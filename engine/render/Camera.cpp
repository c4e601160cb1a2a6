/*
 * Turns a camera's placement and lens settings into matrices, and converts points between world
 * and screen. WorldToScreenPoint goes through ViewProjection, while ScreenToWorldPoint goes back
 * without inverting a matrix, stepping from Position along Right, Up and Forward; ScreenPointToRay
 * builds on it. Nothing is cached, so a changed field counts from the next call.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

float Camera::Aspect() const {
    // 720 x 1280 gives 0.5625; a viewport without area gives 1 instead of dividing by zero.
    return Viewport.y > 0 && Viewport.x > 0
               ? static_cast<float>(Viewport.x) / static_cast<float>(Viewport.y)
               : 1.0f;
}

glm::vec3 Camera::Forward() const {
    return Rotation * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Camera::Up() const {
    return Rotation * glm::vec3(0.0f, 1.0f, 0.0f);
}
glm::vec3 Camera::Right() const {
    return Rotation * glm::vec3(-1.0f, 0.0f, 0.0f);
}

void Camera::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 f = target - Position;
    // A target at the camera's own position gives no direction, so the rotation stays as it was.
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    // When the view runs along up, their cross product is nearly zero and cannot be normalised.
    // Looking straight down with the default up gives a dot product of -1, so +z serves as up
    // instead.
    glm::vec3 u =
        std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f ? glm::vec3(0.0f, 0.0f, 1.0f) : up;
    // Local axes as columns: -x is the screen's right, so +x = up × forward.
    glm::vec3 x = glm::normalize(glm::cross(u, f));
    glm::vec3 y = glm::cross(f, x);
    Rotation = glm::quat_cast(glm::mat3(x, y, f));
}

glm::mat4 Camera::ViewMatrix() const {
    // Local +z forward becomes view -z, local -x (screen right) becomes view +x:
    // a half turn about y after undoing the camera's own placement.
    const glm::mat4 halfTurn = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, -1.0f));
    // Reads right to left: move the camera to the origin, undo its rotation, then half turn. The
    // conjugate is the inverse only for a unit quaternion, hence the normalize.
    return halfTurn * glm::mat4_cast(glm::conjugate(glm::normalize(Rotation))) *
           glm::translate(glm::mat4(1.0f), -Position);
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (Projection == ProjectionMode::Orthographic) {
        float h = OrthographicSize, w = OrthographicSize * Aspect();
        return glm::ortho(-w, w, -h, h, NearClip, FarClip);
    }
    return glm::perspective(glm::radians(FieldOfView), Aspect(), NearClip, FarClip);
}

glm::mat4 Camera::ViewProjection() const {
    return ProjectionMatrix() * ViewMatrix();
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    float w = clip.w;
    // Points level with the camera have w near 0 in perspective; a tiny value of the same sign
    // avoids dividing by zero.
    if (std::abs(w) < 1e-8f) w = w < 0.0f ? -1e-8f : 1e-8f;
    glm::vec2 ndc(clip.x / w, clip.y / w);
    float depth = glm::dot(world - Position, Forward());
    // y is flipped because ndc grows upwards and pixels downwards. ndc (0, 0) on 720 x 1280 lands
    // on (360, 640).
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Viewport.x),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(Viewport.y), depth};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const float ndcX = screen.x / static_cast<float>(std::max(Viewport.x, 1)) * 2.0f - 1.0f;
    const float ndcY = 1.0f - screen.y / static_cast<float>(std::max(Viewport.y, 1)) * 2.0f;
    float halfH = OrthographicSize;
    // In perspective the visible half height grows with depth: 60 degrees at depth 10 gives
    // tan(30°) * 10, about 5.77. An orthographic view keeps OrthographicSize at any depth.
    if (Projection == ProjectionMode::Perspective)
        halfH = std::tan(glm::radians(FieldOfView) * 0.5f) * screen.z;
    const float halfW = halfH * Aspect();
    return Position + Right() * (ndcX * halfW) + Up() * (ndcY * halfH) + Forward() * screen.z;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    Ray ray;
    ray.Origin = ScreenToWorldPoint({screen.x, screen.y, NearClip});
    // Perspective rays fan out from Position through the near-plane point, so NearClip must be
    // above zero there; orthographic rays all run parallel.
    ray.Direction = Projection == ProjectionMode::Perspective
                        ? glm::normalize(ray.Origin - Position)
                        : Forward();
    return ray;
}

}  // namespace engine
