/*
 * Keeps a grid of money spots in step with the props its facilities hold and draws the filled
 * ones. InitStack lays out the spots; before it has run, StoreIncome and TryCollect do nothing.
 * Gained props fly to chosen spots, and OnParticleFinished fills each on landing; TryCollect
 * empties the spots near a unit and sends their bundles off. The spot and matrix arrays have the
 * same size, but RebuildDrawList packs the matrices anew after each change, so a matrix index is
 * not a spot index.
 */
#include "game/facilities/AFacilityStorageMoney.h"

#include "game/facilities/FacilityStorageMoneyStore.h"
#include "game/facilities/FacilityStorageMoneyTake.h"
#include "game/facilities/MoneyBundleMesh.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/RenderFrame.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace game {

AFacilityStorageMoney::AFacilityStorageMoney()
    : _moneyMesh(&MoneyBundleMesh::Mesh()), _moneyMaterial(&MoneyBundleMesh::Material()) {}

void AFacilityStorageMoney::DescribeFields(engine::FieldSet& f) {
    f.Field("ParticlesTake", &AFacilityStorageMoney::_particlesTake);
    f.Field("ParticlesStore", &AFacilityStorageMoney::_particlesStore);
    f.Field("GridSize", &AFacilityStorageMoney::_gridSize);
    f.Field("MoneyBlockSize", &AFacilityStorageMoney::_moneyBlockSize);
    f.Field("MoneyRotation", &AFacilityStorageMoney::_moneyRotation);
    f.Field("MoneyRenderScale", &AFacilityStorageMoney::_moneyRenderScale);
    f.Field("MinimalCollectRadius", &AFacilityStorageMoney::_minimalCollectRadius);
    f.Field("MoneyReverseX", &AFacilityStorageMoney::_moneyReverseX);
}

// The base grid has no hole. An override must answer the same for a cell each time, since
// TotalReservedSpots sizes the arrays that PrepareSpots then fills without a bounds check.
bool AFacilityStorageMoney::InHole(int32_t, int32_t, int32_t) const {
    return false;
}

int32_t AFacilityStorageMoney::TotalReservedSpots() const {
    // Counted cell by cell: a hole that reaches past the grid takes away only
    // the cells it covers, so the spot arrays always match the cells laid out.
    int32_t count = 0;
    for (int32_t j = 0; j < _gridSize.Y; ++j) {
        for (int32_t k = 0; k < _gridSize.X; ++k) {
            for (int32_t l = 0; l < _gridSize.Z; ++l) count += InHole(k, j, l) ? 0 : 1;
        }
    }
    return count;
}

// The grid is centred on the object in x and z and stands on it in y. With the default 3 cells of
// 0.5 in x, k = 0, 1, 2 gives offsets -0.5, 0, 0.5; reversed, the same places run 0.5, 0, -0.5.
// Layers of 0.2 have their centres at 0.1, 0.3 and 0.5. The object's rotation plays no part.
glm::vec3 AFacilityStorageMoney::SpotPosition(int32_t k, int32_t j, int32_t l) const {
    const glm::vec3 p = transform().position();
    const glm::vec3 b = _moneyBlockSize;
    const float gx = static_cast<float>(_gridSize.X);
    const float gz = static_cast<float>(_gridSize.Z);
    const float fk = static_cast<float>(k);
    const float x = _moneyReverseX ? p.x + (b.x * gx - b.x * fk) - (b.x + b.x * gx) / 2.0f
                                   : p.x + b.x * fk - (b.x * gx - b.x) / 2.0f;
    const float y = p.y + b.y * static_cast<float>(j) + b.y / 2.0f;
    const float z = p.z + b.z * static_cast<float>(l) - (b.z * gz - b.z) / 2.0f;
    return {x, y, z};
}

// Makes fresh arrays, so every spot comes back empty. Callers must rebuild the draw list
// afterwards, because _activeObjects still holds the old count here.
void AFacilityStorageMoney::PrepareSpots() {
    const size_t count = static_cast<size_t>(TotalReservedSpots());
    _origins.assign(count, glm::vec3(0.0f));
    _moneyObjects.assign(count, Spot{});
    _renderObjects.assign(count, glm::mat4(1.0f));
    const glm::mat4 rotateScale =
        glm::scale(glm::mat4_cast(engine::EulerDegreesToQuat(_moneyRotation)), _moneyRenderScale);
    // Counts only the cells kept, so spot indices have no gaps. Without a hole, cell k = 1, j = 2,
    // l = 0 of a 3x3x3 grid is spot 2 * 9 + 1 * 3 + 0 = 21.
    size_t i = 0;
    for (int32_t j = 0; j < _gridSize.Y; ++j) {
        for (int32_t k = 0; k < _gridSize.X; ++k) {
            for (int32_t l = 0; l < _gridSize.Z; ++l) {
                if (InHole(k, j, l)) continue;
                const glm::vec3 position = SpotPosition(k, j, l);
                _origins[i] = position;
                _moneyObjects[i].Position = position;
                _renderObjects[i] = glm::translate(glm::mat4(1.0f), position) * rotateScale;
                ++i;
            }
        }
    }
}

void AFacilityStorageMoney::InitStack(const FacilitiesConfig& config) {
    _config = config;
    PrepareSpots();
    _particlesCollectCache.clear();
    _particlesStoreCache.clear();
    _particlesCollectCache.reserve(_origins.size());
    _particlesStoreCache.reserve(_origins.size());
    if (auto* take = _particlesTake.Get())
        take->SetupParcicles(_origins, _moneyRenderScale, _moneyRotation);
    if (auto* store = _particlesStore.Get())
        store->SetupParcicles(_origins, _moneyRenderScale, _moneyRotation);
    _centerToCornerDistance =
        _origins.empty() ? 0.0f : glm::distance(transform().position(), _origins[0]);

    // Props already held at the start appear without a flight. The count itself stays uncapped: 30
    // props on 27 spots fill all 27 and leave _activeProps at 30.
    _activeProps = CurrentIncomeProps();
    const size_t filled =
        std::min(static_cast<size_t>(std::max(_activeProps, 0)), _moneyObjects.size());
    for (size_t i = 0; i < filled; ++i) _moneyObjects[i].Filled = true;
    _initialized = true;
    RebuildDrawList();
}

// Packs the places of the filled spots at the front: with only spots 0 and 2 filled, entries 0 and
// 1 hold their places and _activeObjects is 2.
void AFacilityStorageMoney::RebuildDrawList() {
    int32_t n = 0;
    for (const Spot& spot : _moneyObjects) {
        if (!spot.Filled) continue;
        // Entries keep their rotation and scale; only the place moves.
        _renderObjects[static_cast<size_t>(n)][3] = glm::vec4(spot.Position, 1.0f);
        ++n;
    }
    _activeObjects = n;
}

void AFacilityStorageMoney::StoreIncome(const glm::vec3& incomeOrigin) {
    if (!_initialized) return;
    const int32_t props = CurrentIncomeProps();
    // The amount comes from the change in the facilities' count, not from the caller: with 5 props
    // counted and 8 held now, 3 bundles fly. The new count is taken over before they land, so a
    // repeated call with no change in between sends nothing more.
    const int32_t n = props - _activeProps;
    _activeProps = props;
    if (n <= 0) return;
    _particlesStoreCache.clear();
    // The lowest empty indices go first, so the stack grows from the bottom layer up.
    for (size_t i = 0;
         i < _moneyObjects.size() && static_cast<int32_t>(_particlesStoreCache.size()) < n; ++i) {
        if (!_moneyObjects[i].Filled) _particlesStoreCache.push_back(static_cast<int>(i));
    }
    // A full stack still shows the delivery: the extra bundles land on filled spots.
    const int spots = static_cast<int>(_moneyObjects.size());
    while (spots > 0 && static_cast<int32_t>(_particlesStoreCache.size()) < n) {
        _particlesStoreCache.push_back(engine::Random::Range(0, spots));
    }
    auto* store = _particlesStore.Get();
    // Without a flight to show them, the bundles appear on their spots at once.
    if (!store || !store->isActiveAndEnabled()) {
        for (int index : _particlesStoreCache) OnParticleFinished(index);
        return;
    }
    // The callback may run after this stack is gone, so it holds a Ref and looks the stack up on
    // landing instead of capturing this.
    engine::Ref<AFacilityStorageMoney> self = RefAs<AFacilityStorageMoney>();
    store->PushToStore(_particlesStoreCache, incomeOrigin, [self](int index) {
        if (AFacilityStorageMoney* stack = self.Get()) stack->OnParticleFinished(index);
    });
}

void AFacilityStorageMoney::OnParticleFinished(int index) {
    if (index < 0 || index >= static_cast<int>(_moneyObjects.size())) return;
    _moneyObjects[static_cast<size_t>(index)].Filled = true;
    RebuildDrawList();
}

std::pair<int32_t, int32_t> AFacilityStorageMoney::TryCollect(engine::Transform& origin,
                                                              float radius) {
    if (!_initialized) return {0, 0};
    const float minimal = std::clamp(_minimalCollectRadius, 0.5f, 1.5f);
    // A radius of 2 with a corner distance of 0.59 gives a reach of 1.41. A radius of 0.6 would
    // leave only 0.01, so the minimum, held between 0.5 and 1.5, takes over.
    const float reach = std::max(minimal, radius - _centerToCornerDistance);
    const glm::vec3 at = origin.position();
    int32_t total = 0;
    _particlesCollectCache.clear();
    for (size_t i = 0; i < _moneyObjects.size(); ++i) {
        Spot& spot = _moneyObjects[i];
        if (!spot.Filled) continue;
        ++total;
        // Height is left out, so the bundles stacked in one column are picked up together.
        const glm::vec2 d(spot.Position.x - at.x, spot.Position.z - at.z);
        if (glm::length(d) < reach) {
            spot.Filled = false;
            _particlesCollectCache.push_back(static_cast<int>(i));
        }
    }
    const int32_t picked = static_cast<int32_t>(_particlesCollectCache.size());
    RebuildDrawList();
    // The caller must take the picked bundles off the facilities' props; otherwise the next
    // StoreIncome would see them as new income.
    _activeProps = total - picked;
    if (picked >= 1) {
        if (auto* take = _particlesTake.Get())
            take->PushToTarget(_particlesCollectCache, origin, _config.VfxCollectOffset);
    }
    return {total, picked};
}

void AFacilityStorageMoney::RebuildSpots() {
    PrepareSpots();
    RebuildDrawList();
}

void AFacilityStorageMoney::PreviewFillAll() {
    if (_moneyObjects.empty()) PrepareSpots();
    for (Spot& spot : _moneyObjects) spot.Filled = true;
    RebuildDrawList();
}

bool AFacilityStorageMoney::IsFilled(int32_t spot) const {
    return spot >= 0 && spot < static_cast<int32_t>(_moneyObjects.size()) &&
           _moneyObjects[static_cast<size_t>(spot)].Filled;
}

int32_t AFacilityStorageMoney::FilledCount() const {
    return static_cast<int32_t>(std::count_if(_moneyObjects.begin(), _moneyObjects.end(),
                                              [](const Spot& s) { return s.Filled; }));
}

std::span<const glm::mat4> AFacilityStorageMoney::DrawList() const {
    return std::span<const glm::mat4>(_renderObjects).first(static_cast<size_t>(_activeObjects));
}

// Only the pointers are kept, so the mesh and material must live as long as the stack draws with
// them.
void AFacilityStorageMoney::SetLook(const engine::Mesh* mesh, const engine::Material* material) {
    _moneyMesh = mesh;
    _moneyMaterial = material;
}

void AFacilityStorageMoney::Contribute(engine::RenderFrame& frame) {
    if (_renderObjects.empty() || _activeObjects <= 0 || !_moneyMesh || !_moneyMaterial) return;
    frame.DrawInstanced(*_moneyMesh, _moneyMaterial, DrawList(), {}, object().layer());
}

}  // namespace game
