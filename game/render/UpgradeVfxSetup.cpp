/*
 * Plays the level-up effect: a wall that shoots up around a facility, a glowing floor and rising
 * stripes. Awake builds the meshes from the wall points, PlayVfx restarts the clock and scatters
 * the stripes, Update moves them, and Contribute draws the current state. Meshes and stripes are
 * kept relative to Origin, which is added back when drawing.
 */
#include "game/render/UpgradeVfxSetup.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderFrame.h"
#include "engine/tween/Ease.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace game {

namespace {

// One unit cube shared by every effect's stripes; it lives for the run, so
// frames may point at it.
const engine::Mesh& StripeMesh() {
    static const engine::Mesh mesh = engine::MeshBuilder::Box(glm::vec3(1.0f));
    return mesh;
}

float Uniform(std::minstd_rand& random, float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(random);
}

}  // namespace

// These names tie the data to the members; the values arrive unchecked and are brought into range
// in Settings.
void UpgradeVfxSetup::DescribeFields(engine::FieldSet& f) {
    f.Field("Border", &UpgradeVfxSetup::_border);
    f.Field("OverrideFloorMesh", &UpgradeVfxSetup::_overrideFloorMesh);
    f.Field("WallPoints", &UpgradeVfxSetup::_wallPoints);
    f.Field("WallHeight", &UpgradeVfxSetup::_wallHeight);
    f.Field("CornersSplits", &UpgradeVfxSetup::_cornersSplits);
    f.Field("CornersOffset", &UpgradeVfxSetup::_cornersOffset);
    f.Field("UvScale", &UpgradeVfxSetup::_uvScale);
    f.Field("WallsOffset", &UpgradeVfxSetup::_wallsOffset);
    f.Field("Color", &UpgradeVfxSetup::_color);
    f.Field("Duration", &UpgradeVfxSetup::_duration);
    f.Field("Stripes", &UpgradeVfxSetup::_stripesCount);
}

UpgradeVfxGeometry::Settings UpgradeVfxSetup::Settings() const {
    // The editor's ranges, so data cannot ask for a corner of zero splits.
    UpgradeVfxGeometry::Settings s;
    s.WallHeight = std::clamp(_wallHeight, 0.25f, 10.0f);
    s.CornersSplits = std::clamp(_cornersSplits, 3, 30);
    s.CornersOffset = std::clamp(_cornersOffset, 0.25f, 10.0f);
    s.UvScale = std::clamp(_uvScale, 0.05f, 5.0f);
    s.WallsOffset = std::clamp(_wallsOffset, 0.0f, 10.0f);
    return s;
}

void UpgradeVfxSetup::Awake() {
    Rebuild();
}

// Rebuild subtracts this point and Contribute adds the current one, so the built meshes follow the
// border when it moves, without a rebuild.
glm::vec3 UpgradeVfxSetup::Origin() const {
    engine::Object* border = _border.Get();
    return border ? border->transform().position() : transform().position();
}

void UpgradeVfxSetup::Rebuild() {
    std::vector<glm::vec3> outline;
    for (const auto& point : _wallPoints) {
        if (engine::Object* obj = point.Get()) outline.push_back(obj->transform().position());
    }
    // Unset points were skipped above, so the count is taken from those that resolved. With too
    // few, the earlier meshes, or none, stay in place.
    if (outline.size() < static_cast<size_t>(MIN_POINTS)) return;
    const glm::vec3 origin = Origin();
    const UpgradeVfxGeometry::Settings settings = Settings();
    if (!_wallMesh) _wallMesh = std::make_unique<engine::Mesh>();
    UpgradeVfxGeometry::GenerateWals(outline, origin, settings, *_wallMesh);
    // The wall glows at its foot and fades out towards its top edge.
    _wallMesh->Colors.resize(_wallMesh->Positions.size());
    // Relies on GenerateWals adding vertices as foot and top pairs: even indices are feet and stay
    // opaque, odd ones are tops and become transparent.
    for (size_t i = 0; i < _wallMesh->Colors.size(); ++i)
        _wallMesh->Colors[i] = glm::vec4(1, 1, 1, i % 2 == 0 ? 1.0f : 0.0f);
    _wallMesh->MarkChanged();
    if (_overrideFloorMesh) {
        if (!_floorMesh) _floorMesh = std::make_unique<engine::Mesh>();
        UpgradeVfxGeometry::GenerateFloor(outline, origin, settings, *_floorMesh);
    }
}

// Playing again during a run starts over: the old stripes are dropped rather than mixed with the
// new ones.
void UpgradeVfxSetup::PlayVfx() {
    _stripes.clear();
    _time = 0;
    _playing = true;
    EmitStripes();
}

void UpgradeVfxSetup::EmitStripes() {
    // Stripes start within the first 40% of the duration. With a duration of 1 the latest starts
    // at about 0.4 seconds and may live 0.8 more, so stripes can outlast the wall and floor.
    const float spread = _duration * 0.4f;
    for (int i = 0; i < _stripesCount; ++i) {
        Stripe s;
        s.Position = RandomFloorPoint();
        s.Delay = Uniform(_random, 0.0f, spread);
        s.Lifetime = Uniform(_random, 0.45f, 0.8f);
        s.Speed = Uniform(_random, 1.5f, 2.5f);
        s.Height = Uniform(_random, 0.35f, 0.9f);
        _stripes.push_back(s);
    }
}

// Picks a point evenly over the fan's area: first a triangle, with a chance in proportion to its
// size, then a point inside it. The result is relative to the origin, like the mesh. The cross
// product's length is twice the area, which does not matter, as total and pick use the same
// measure.
glm::vec3 UpgradeVfxSetup::RandomFloorPoint() {
    // Without a fan the stripes rise from the border itself.
    if (!_floorMesh || _floorMesh->Indices.size() < 3) return glm::vec3(0.0f);
    const auto& pos = _floorMesh->Positions;
    const auto& idx = _floorMesh->Indices;
    float total = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        total +=
            glm::length(glm::cross(pos[idx[t + 1]] - pos[idx[t]], pos[idx[t + 2]] - pos[idx[t]]));
    }
    float pick = Uniform(_random, 0.0f, total);
    size_t chosen = 0;
    // Walks the triangles until the pick is used up. With weights 2 and 6 and a pick of 5, the
    // first leaves 3 and the second is chosen. If rounding leaves a remainder, the last triangle
    // stands.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        chosen = t;
        pick -=
            glm::length(glm::cross(pos[idx[t + 1]] - pos[idx[t]], pos[idx[t + 2]] - pos[idx[t]]));
        if (pick <= 0) break;
    }
    float u = Uniform(_random, 0.0f, 1.0f);
    float v = Uniform(_random, 0.0f, 1.0f);
    // u and v cover a parallelogram, of which the triangle is half. Points beyond the diagonal are
    // mirrored back: 0.8 and 0.6 become 0.2 and 0.4, which keeps the spread even.
    if (u + v > 1) {
        u = 1 - u;
        v = 1 - v;
    }
    const glm::vec3 a = pos[idx[chosen]];
    return a + (pos[idx[chosen + 1]] - a) * u + (pos[idx[chosen + 2]] - a) * v;
}

void UpgradeVfxSetup::Update() {
    if (!_playing) return;
    const float dt = engine::Time::deltaTime();
    _time += dt;
    StepStripes(dt);
    // Both conditions are needed: the duration ends the wall and floor, while late stripes may
    // still be rising.
    if (_time >= _duration && _stripes.empty()) _playing = false;
}

void UpgradeVfxSetup::StepStripes(float dt) {
    for (Stripe& s : _stripes) {
        // A waiting stripe neither ages nor moves. In the step that uses up its delay it still
        // stands still, and it starts with the next one.
        if (s.Delay > 0) {
            s.Delay -= dt;
            continue;
        }
        s.Age += dt;
        s.Position.y += s.Speed * dt;
    }
    std::erase_if(_stripes, [](const Stripe& s) { return s.Delay <= 0 && s.Age >= s.Lifetime; });
}

// Runs once, at the first drawn frame, so the materials take the colour the field has by then. The
// floor and stripe materials are copies of the wall's, so its settings must be complete before
// they are copied.
void UpgradeVfxSetup::EnsureMaterials() {
    if (_materialsReady) return;
    _wallMaterial = engine::Material(engine::ShaderKind::Unlit, _color);
    _wallMaterial.Blend = engine::BlendMode::Alpha;
    _wallMaterial.DoubleSided = true;
    _floorMaterial = _wallMaterial;
    _stripeMaterial = _wallMaterial;
    _stripeMaterial.Blend = engine::BlendMode::Additive;
    _materialsReady = true;
}

void UpgradeVfxSetup::Contribute(engine::RenderFrame& frame) {
    if (!_playing) return;
    EnsureMaterials();
    // The lower bound keeps the division below defined when the data gives a duration of zero.
    const float duration = std::max(_duration, 0.01f);
    const float t = std::clamp(_time / duration, 0.0f, 1.0f);
    const glm::vec3 origin = Origin();
    const int32_t layer = object().layer();
    // The ribbon shoots up in the first third and fades over the last 60%.
    const float rise = engine::ApplyEase(engine::Ease::OutQuad, t / 0.3f);
    // Full strength up to t = 0.4, then linear to zero: t = 0.7 gives 1 - 0.3 / 0.6 = 0.5.
    const float fade = t < 0.4f ? 1.0f : 1.0f - (t - 0.4f) / 0.6f;
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), origin);
    if (_wallMesh && t < 1.0f) {
        // The mesh has its full height and is stretched from its foot, which lies at the origin's
        // level when the outline does. The smallest scale of 0.001 keeps the matrix from
        // collapsing at the start.
        frame.Draw(*_wallMesh, &_wallMaterial,
                   glm::scale(at, glm::vec3(1.0f, std::max(rise, 0.001f), 1.0f)), layer,
                   glm::vec4(1, 1, 1, fade));
    }
    if (_floorMesh && t < 1.0f) {
        // Raised by 0.02 so that the fan does not share a plane with a surface at the same height,
        // where the two would flicker.
        frame.Draw(*_floorMesh, &_floorMaterial, glm::translate(at, glm::vec3(0, 0.02f, 0)), layer,
                   glm::vec4(1, 1, 1, 0.35f * (1.0f - t)));
    }
    // Refilled for each drawn frame. The two lists run in parallel, so a stripe that is skipped
    // must be left out of both.
    _stripeMatrices.clear();
    _stripeColors.clear();
    for (const Stripe& s : _stripes) {
        if (s.Delay > 0) continue;
        const float life = std::clamp(s.Age / s.Lifetime, 0.0f, 1.0f);
        // Raised by half the height so that a cube centred on its own origin stands with its foot
        // at the stripe's position.
        glm::mat4 m = glm::translate(at, s.Position + glm::vec3(0, s.Height * 0.5f, 0));
        _stripeMatrices.push_back(glm::scale(m, glm::vec3(0.05f, s.Height, 0.05f)));
        _stripeColors.push_back(glm::vec4(glm::vec3(_color), _color.w * (1.0f - life)));
    }
    if (!_stripeMatrices.empty()) {
        frame.DrawInstanced(StripeMesh(), &_stripeMaterial, _stripeMatrices, _stripeColors, layer);
    }
}

}  // namespace game
