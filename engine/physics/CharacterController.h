#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Walks a unit over the ground: a disc of Radius on a dynamic body of its own
// that never turns, never sleeps and has no friction, so it slides along walls.
// It is always solid, and it is what zones see of the unit. Height is kept for
// the game to read and plays no part on the ground.
//
// Teleport: disable it, set the transform's position, enable it. (Setting the
// position while it is enabled also moves it, at the next step.)
class CharacterController : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height) { _height = height; }

    // Adds motion (world units) to what the next physics step moves in x and z,
    // colliding and sliding; y moves at once, with no collision. While the
    // controller is off the whole motion moves the transform at once. Box2D
    // moves a body at most 2 units per 1/60 s sub-step; a longer jump is a
    // teleport, not a Move.
    void Move(const glm::vec3& motion);
    // What the last step actually moved, per second (x-z; zero while off).
    glm::vec3 velocity() const;

    ColliderShape Shape() const override;

    static void DescribeFields(FieldSet& f);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace engine
