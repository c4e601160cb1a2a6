#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A disc on the ground of Radius around Center.
class CircleCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;

    static void DescribeFields(FieldSet& f);

private:
    float _radius = 0.5f;
};

}  // namespace engine
