#pragma once

#include "game/core/BaseObjectView.h"
#include "game/facilities/courier/eCurierState.h"
#include "game/model/ModelFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldRegistry.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class UILabel;
}  // namespace engine

namespace game {

class AiCourierNPCUnit;
class BakeryProcessingZone;
class FacilityParticleEmitter;

// The courier of the flats, who sells the bakery's cakes. A countdown runs
// the courier facility's processing; each time it completes, the courier
// rises in the lift, walks the corridor, comes in through the flat's door,
// takes every cake on the plates, and goes back down with them. Until the
// bakery has baked its first cake a waiting sign stands in for the countdown,
// and below the bakery's unlock level the courier's UI is hidden and nothing
// counts down. The countdown waits while a trip is under way.
//
// The courier unit is made on the first trip (a child of the lift) and kept
// below the map between trips. A courier that does not get ready within
// READY_WAIT seconds is not waited for: the trip is logged and skipped.
//
// File fields: "CourierUI", "Bakery" (the BakeryProcessingZone), "Elevator",
// "CourierSpawn", "PathDoor", "PathPostDoor", "PathCakes", "PathCakesZone",
// "ElevatorDoorL", "ElevatorDoorR", "FlatDoor", "TimeCounter" (a UILabel),
// "TimerHolder", "ArrivedHolder", "WaitingHolder", "CakeParticles" (a
// FacilityParticleEmitter), "CakeNotFound" ("#id" each); "CakeFakes" (list of
// MeshRenderer "#id"s sharing one fading material); "CourierPrefab" and
// "CakeBox" (template names).
class CourierFacility : public BaseObjectView {
public:
    static constexpr float ELEVATOR_DROP = 5.0f;
    static constexpr float READY_WAIT = 5.0f;
    static constexpr float GHOST_ALPHA = 0.7f;

    eCurierState CourierState() const { return _currentCourierState; }
    engine::Transform* CourierObject() const;
    bool IsTripRunning() const { return _tripRunning; }
    int32_t CarriedBoxes() const { return static_cast<int32_t>(_boxes.size()); }
    // The value the ghost cakes' shared material fades ("_AlphaModifier").
    float GhostAlpha() const;
    const std::shared_ptr<engine::Material>& GhostMaterial() const { return _ghostMaterial; }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetState(eCurierState state);

private:
    static engine::Routine TickRoutine(CourierFacility* self);
    static engine::Routine TripRoutine(CourierFacility* self);
    static engine::Routine SpawnRoutine(CourierFacility* self, bool* ready);
    static engine::Routine ToTableRoutine(CourierFacility* self);
    static engine::Routine LookForCakesRoutine(CourierFacility* self);
    static engine::Routine TakeCakesRoutine(CourierFacility* self);
    static engine::Routine BackToDoorRoutine(CourierFacility* self);
    static engine::Routine DespawnRoutine(CourierFacility* self);
    static engine::Routine WaitWalk(CourierFacility* self);

    void LevelUpdate(int32_t level);
    void ShowHolders(bool timer, bool arrived, bool waiting);
    void SlideElevatorDoors(bool open, float duration);
    void Walk(const engine::Ref<engine::Object>& to, bool keepCargo);
    void TurnTo(const engine::Ref<engine::Object>& to);
    AiCourierNPCUnit* Courier() const;
    BakeryProcessingZone* Bakery() const;
    static glm::vec3 PositionOf(const engine::Ref<engine::Object>& o);

    std::shared_ptr<MapsModel> _mapsModel;
    std::shared_ptr<ProgressionModel> _progressionModel;

    engine::Ref<engine::Object> _courierUI;
    engine::TemplateRef _courierPrefab;
    engine::TemplateRef _cakeBox;
    engine::Ref<BakeryProcessingZone> _bakery;
    engine::Ref<engine::Object> _elevator;
    engine::Ref<engine::Object> _courierSpawn;
    engine::Ref<engine::Object> _pathDoor;
    engine::Ref<engine::Object> _pathPostDoor;
    engine::Ref<engine::Object> _pathCakes;
    engine::Ref<engine::Object> _pathCakesZone;
    engine::Ref<engine::Object> _elevatorDoorL;
    engine::Ref<engine::Object> _elevatorDoorR;
    engine::Ref<engine::Object> _flatDoor;
    engine::Ref<engine::UILabel> _courierTimeCounter;
    engine::Ref<engine::Object> _courierTimerHolder;
    engine::Ref<engine::Object> _courierArrivedHolder;
    engine::Ref<engine::Object> _courierWaitingHolder;
    engine::Ref<FacilityParticleEmitter> _cakeParticles;
    engine::Ref<engine::Object> _cakeNotFound;
    std::vector<engine::Ref<engine::MeshRenderer>> _cakeFakes;

    glm::vec3 _doorLStart{0.0f};
    glm::vec3 _doorRStart{0.0f};
    glm::vec3 _elevatorStart{0.0f};
    std::shared_ptr<Facility> _courierFacility;
    std::shared_ptr<Facility> _bakeryFacility;
    engine::Ref<engine::Object> _courier;
    std::vector<engine::Ref<engine::Object>> _boxes;
    std::shared_ptr<engine::Material> _ghostMaterial;
    int32_t _currentLevel = 0;
    eCurierState _currentCourierState = eCurierState::despawned;
    bool _tripRunning = false;
    bool _subscribed = false;
};

}  // namespace game
