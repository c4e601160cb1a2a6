/*
 * Builds a curved trail between two objects and submits it as a line. Spawn instantiates the
 * template and calls Init, which allows LateUpdate to recompute the points each frame. Contribute
 * then turns those points into world space and draws them. The points are stored relative to the
 * path object, and both ends are held as Refs, so losing either one ends the trail.
 */
#include "game/tutorial/FootstepsPath.h"

#include "game/tutorial/FootstepsTexture.h"
#include "game/utils/BezierUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRegistry.h"
#include "engine/data/Templates.h"
#include "engine/render/RenderFrame.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {
const glm::vec3 PATH_POSITION(1.0f, 0.0f, -1.0f);
constexpr float START_GAP = 0.25f;
constexpr float LIFT = 0.35f;
}  // namespace

engine::Ref<engine::Object> FootstepsPath::Spawn(const std::string& templateName,
                                                 engine::Ref<engine::Object> source,
                                                 engine::Ref<engine::Object> target) {
    engine::Object* object =
        engine::Templates::Instantiate(templateName, PATH_POSITION, glm::quat(1, 0, 0, 0));
    if (!object) return {};
    auto* path = object->GetComponent<FootstepsPath>();
    if (!path) {
        engine::Log::Warning("tutorial: template ", templateName, " has no FootstepsPath");
        engine::Object::Destroy(object);
        return {};
    }
    // The path object is passed as its own gravity point, so the curve bows toward PATH_POSITION.
    path->Init(std::move(source), std::move(target), object->ref());
    return object->ref();
}

void FootstepsPath::Init(engine::Ref<engine::Object> source, engine::Ref<engine::Object> target,
                         engine::Ref<engine::Object> gravity) {
    _source = std::move(source);
    _target = std::move(target);
    _gravity = std::move(gravity);
    _ready = true;
    _lineEnabled = true;
}

void FootstepsPath::LateUpdate() {
    if (_ready) Rebuild();
}

void FootstepsPath::Rebuild() {
    engine::Object* source = _source.Get();
    engine::Object* target = _target.Get();
    if (!source || !target) {
        // Clearing the flag and the points stops both rebuilding and drawing, even if the object
        // is updated or drawn again before it is gone.
        _ready = false;
        _points.clear();
        engine::Object::Destroy(&object());
        return;
    }
    const glm::vec3 from = source->transform().position();
    const glm::vec3 to = target->transform().position();
    const glm::vec3 mid = (from + to) * 0.5f;
    engine::Object* gravity = _gravity.Get();
    glm::vec3 dir = gravity ? gravity->transform().position() - mid : glm::vec3(0.0f);
    // When the gravity point lies on the midpoint there is no direction to normalize; a zero
    // vector leaves the trail straight instead of producing NaN.
    dir = glm::length(dir) > 0.00001f ? glm::normalize(dir) : glm::vec3(0.0f);

    // For ends 4.25 apart, d is 4.0, the control point moves ln(5), about 1.61, toward the gravity
    // point, and 3 points per unit give n = 12. Ends closer than START_GAP give d = 0 and no
    // points.
    const float d = std::max(glm::length(to - from) - START_GAP, 0.0f);
    const float bend = std::log(d + 1.0f);
    const int n = static_cast<int>(d * static_cast<float>(segnentsPerUnit));
    const glm::vec3 control = mid + dir * bend;
    const glm::vec3 origin = transform().position();

    _points.resize(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        // Starting at i + 1 leaves out the source itself: with n = 12, u runs from 1/12 to 1, so
        // the last point is at the target. With n = 0 the loop is skipped and nothing is divided
        // by zero.
        const float u = glm::clamp(static_cast<float>(i + 1) / static_cast<float>(n), 0.0f, 1.0f);
        _points[static_cast<size_t>(i)] =
            exGetBeizerPoint(from, control, to, u) - origin + glm::vec3(0.0f, LIFT, 0.0f);
    }
}

void FootstepsPath::Contribute(engine::RenderFrame& frame) {
    // A line needs two points, so at 3 points per unit nothing is drawn until d reaches about
    // 0.67.
    if (!_lineEnabled || _points.size() < 2) return;
    // Rebuild subtracts only the object's position, so the points return to the curve only while
    // the object has no rotation or scale.
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    _worldPoints.resize(_points.size());
    for (size_t i = 0; i < _points.size(); ++i)
        _worldPoints[i] = glm::vec3(toWorld * glm::vec4(_points[i], 1.0f));
    engine::LineDraw& line = frame.DrawLine(_worldPoints, Width, Color,
                                            &FootstepsTexture::TrailMaterial(), object().layer());
    line.UvPerMetre = UvPerMetre;
}

void FootstepsPath::DescribeFields(engine::FieldSet& f) {
    f.Field("SegnentsPerUnit", &FootstepsPath::segnentsPerUnit)
        .Field("Width", &FootstepsPath::Width)
        .Field("Color", &FootstepsPath::Color)
        .Field("UvPerMetre", &FootstepsPath::UvPerMetre);
}

}  // namespace game
