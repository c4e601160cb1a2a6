#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule. Seen from above it is a disc of its radius; the height
// is kept for the game to read and plays no part on the ground.
class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height) { _height = height; }

    ColliderShape Shape() const override;

    static void DescribeFields(FieldSet& f);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace engine
