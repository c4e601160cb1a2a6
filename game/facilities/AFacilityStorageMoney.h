#pragma once

#include "game/facilities/GridSize.h"
#include "game/model/config/FacilitiesConfig.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderContributor.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace game {

class FacilityStorageMoneyStore;
class FacilityStorageMoneyTake;

// The money stack of a storage zone: a grid of spots around this object, in
// order layer by layer (y), then x, then z, filled from spot 0 on. Filled
// spots are drawn as one instanced draw of the bundle mesh per frame; no
// scene object exists per bundle. Spot arrays are made once, at Init.
// FacilityStorageMoney serves one facility, CombinedFacilityStorageMoney several.
class AFacilityStorageMoney : public engine::RenderContributor {
public:
    // Spots of the grid, minus those in a hole; valid before Init.
    int32_t TotalReservedSpots() const;

    // Flies the props the facility gained since the last count onto empty
    // spots (onto random spots when none is left); a spot is filled when its
    // bundle lands.
    void StoreIncome(const glm::vec3& incomeOrigin);
    // Picks up every filled spot closer than the reach to `origin` on the
    // ground and flies those bundles to it. Returns (filled spots before the
    // pick-up, spots picked up).
    std::pair<int32_t, int32_t> TryCollect(engine::Transform& origin, float radius);

    // Debug tools: lay the spots out again (all empty), or fill every spot.
    void RebuildSpots();
    void PreviewFillAll();

    bool initialized() const { return _initialized; }
    std::span<const glm::vec3> SpotPositions() const { return _origins; }
    bool IsFilled(int32_t spot) const;
    int32_t FilledCount() const;
    // The first ActiveObjects() entries of the draw list are drawn.
    std::span<const glm::mat4> DrawList() const;
    int32_t ActiveObjects() const { return _activeObjects; }
    int32_t ActiveProps() const { return _activeProps; }
    float CenterToCornerDistance() const { return _centerToCornerDistance; }
    const GridSize& Grid() const { return _gridSize; }
    // Zero leaves the stack undrawn.
    void SetLook(const engine::Mesh* mesh, const engine::Material* material);

    void Contribute(engine::RenderFrame& frame) override;

    static void DescribeFields(engine::FieldSet& f);

protected:
    AFacilityStorageMoney();

    // The props the served facilities hold now (IncomeProps, or their sum).
    virtual int32_t CurrentIncomeProps() const = 0;
    // Whether cell (x, y, z) of the grid is left out.
    virtual bool InHole(int32_t x, int32_t y, int32_t z) const;

    // The shared part of Init, once the facilities are kept.
    void InitStack(const FacilitiesConfig& config);

private:
    struct Spot {
        glm::vec3 Position{0.0f};
        bool Filled = false;
    };

    void PrepareSpots();
    void RebuildDrawList();
    void OnParticleFinished(int index);
    glm::vec3 SpotPosition(int32_t x, int32_t y, int32_t z) const;

    engine::Ref<FacilityStorageMoneyTake> _particlesTake;
    engine::Ref<FacilityStorageMoneyStore> _particlesStore;
    GridSize _gridSize{3, 3, 3};
    glm::vec3 _moneyBlockSize{0.5f, 0.2f, 0.3f};
    glm::vec3 _moneyRotation{0.0f};
    glm::vec3 _moneyRenderScale{0.45f, 0.5f, 0.45f};
    float _minimalCollectRadius = 0.5f;
    bool _moneyReverseX = false;

    const engine::Mesh* _moneyMesh = nullptr;
    const engine::Material* _moneyMaterial = nullptr;

    std::vector<glm::vec3> _origins;
    std::vector<Spot> _moneyObjects;
    std::vector<glm::mat4> _renderObjects;
    int32_t _activeObjects = 0;
    FacilitiesConfig _config;
    int32_t _activeProps = 0;
    std::vector<int> _particlesCollectCache;
    std::vector<int> _particlesStoreCache;
    float _centerToCornerDistance = 0;
    bool _initialized = false;
};

}  // namespace game
