#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderContributor.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace game {

// The trail of footprints a tutorial step draws from the player to a marker:
// a quadratic curve from the source to the target that bows toward the
// gravity point by ln(d + 1) world units (d the distance less 0.25). It is
// rebuilt after every other update of the frame, so it follows the player, and
// it destroys its own object once the source or the target is gone.
class FootstepsPath : public engine::RenderContributor {
public:
    int segnentsPerUnit = 3;  // points per world unit of distance
    float Width = 0.9f;
    glm::vec4 Color{0.3f, 0.2f, 0.13f, 0.9f};
    float UvPerMetre = 1.0f;  // footprint pairs per metre

    // Makes the trail from the template at (1, 0, -1), bent toward itself, from
    // `source` to `target`. Empty when the template gives no FootstepsPath.
    static engine::Ref<engine::Object> Spawn(const std::string& templateName,
                                             engine::Ref<engine::Object> source,
                                             engine::Ref<engine::Object> target);

    // Stores the three ends, marks the path ready and turns the line on, in
    // the path object's own coordinates.
    void Init(engine::Ref<engine::Object> source, engine::Ref<engine::Object> target,
              engine::Ref<engine::Object> gravity);

    bool IsReady() const { return _ready; }
    bool IsLineEnabled() const { return _lineEnabled; }
    // The line's points, relative to the path object.
    const std::vector<glm::vec3>& Points() const { return _points; }

    void Contribute(engine::RenderFrame& frame) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void LateUpdate() override;

private:
    void Rebuild();

    engine::Ref<engine::Object> _source;
    engine::Ref<engine::Object> _target;
    engine::Ref<engine::Object> _gravity;
    std::vector<glm::vec3> _points;
    std::vector<glm::vec3> _worldPoints;
    bool _ready = false;
    bool _lineEnabled = false;
};

}  // namespace game
