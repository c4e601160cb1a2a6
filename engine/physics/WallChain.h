#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// A wall along a line of points in the object's local space (y is ignored),
// closed into a ring with Loop. It stops bodies from both sides and its seams
// do not snag a character sliding along it. Points closer than a centimetre
// are merged; fewer than two distinct points (three for a loop) make no wall
// and log a warning.
class WallChain : public Collider {
public:
    const std::vector<glm::vec3>& points() const { return _points; }
    void SetPoints(std::vector<glm::vec3> points, bool loop = false);
    bool loop() const { return _loop; }

    ColliderShape Shape() const override;

    static void DescribeFields(FieldSet& f);

private:
    std::vector<glm::vec3> _points;
    bool _loop = false;
};

}  // namespace engine
