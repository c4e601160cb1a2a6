#pragma once

#include "game/render/UpgradeVfxGeometry.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderContributor.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace game {

// The level-up effect of one facility. When created it fits two meshes to the
// facility's outline (the wall points, a closed loop): a wall ribbon with
// rounded corners and a floor fan inside it. PlayVfx restarts the effect: the
// ribbon rises out of the ground and fades, the floor flashes and thin
// stripes rise from random points of the fan. Runs on game time; draws
// nothing while idle.
class UpgradeVfxSetup : public engine::RenderContributor {
public:
    static constexpr int MIN_POINTS = UpgradeVfxGeometry::MIN_POINTS;

    // Stops the effect, clears its stripes and plays it again from the start.
    void PlayVfx();
    bool IsPlaying() const { return _playing; }
    // Seconds since the last PlayVfx (game time).
    float PlayTime() const { return _time; }

    // Null until built (fewer than MIN_POINTS outline points build none).
    const engine::Mesh* WallMesh() const { return _wallMesh.get(); }
    const engine::Mesh* FloorMesh() const { return _floorMesh.get(); }
    // Rebuilds both meshes from the wall points as they stand now.
    void Rebuild();

    void SetWallPoints(std::vector<engine::Ref<engine::Object>> points) {
        _wallPoints = std::move(points);
    }
    UpgradeVfxGeometry::Settings Settings() const;
    size_t LiveStripes() const { return _stripes.size(); }

    void Contribute(engine::RenderFrame& frame) override;

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Stripe {
        glm::vec3 Position{0.0f};  // relative to the border
        float Delay = 0;
        float Age = 0;
        float Lifetime = 1;
        float Speed = 1;
        float Height = 0.5f;
    };

    glm::vec3 Origin() const;
    glm::vec3 RandomFloorPoint();
    void EmitStripes();
    void StepStripes(float dt);
    void EnsureMaterials();

    // Set in data.
    engine::Ref<engine::Object> _border;  // origin of both meshes; this object when unset
    bool _overrideFloorMesh = true;
    std::vector<engine::Ref<engine::Object>> _wallPoints;
    float _wallHeight = 1.0f;
    int _cornersSplits = 8;
    float _cornersOffset = 1.0f;
    float _uvScale = 1.0f;
    float _wallsOffset = 0.25f;
    glm::vec4 _color{1.0f, 0.84f, 0.35f, 0.85f};
    float _duration = 1.2f;
    int _stripesCount = 24;

    std::unique_ptr<engine::Mesh> _wallMesh;
    std::unique_ptr<engine::Mesh> _floorMesh;
    engine::Material _wallMaterial;
    engine::Material _floorMaterial;
    engine::Material _stripeMaterial;
    bool _materialsReady = false;
    std::vector<Stripe> _stripes;
    std::vector<glm::mat4> _stripeMatrices;
    std::vector<glm::vec4> _stripeColors;
    std::minstd_rand _random{0x5eed};
    float _time = 0;
    bool _playing = false;
};

}  // namespace game
