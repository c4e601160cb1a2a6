#pragma once

#include "game/facilities/FacilityProcessingZone.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldRegistry.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace game {

// The oven of the flats: while the player stands in the zone, dough is
// kneaded, flies into the oven, bakes, and a cake drops onto a plate. Cakes
// are stored (the facility's IncomeStored counts them) until the courier takes
// them; every cake taken pays the bakery's income. With every plate full the
// bakery stops, its marking shrinks away and entering only makes the cakes hop.
//
// The cakes shown always equal the cakes stored: a new cake fills the first
// empty slot and a take empties the first full one, so the courier can never
// take a cake that was not baked.
//
// File fields, besides FacilityProcessingZone's: "ZoneMarker", "OwenDoor",
// "OwenInside", "Dough", "OwenParticles", "SmokeParticles" ("#id" each),
// "CakeReference" (the cake's template name), "Cakes" and "Plates" (lists of "#id", of equal
// length: a file with lists of unequal length does not load), "DoughToOwen", "CakeReady",
// "CakeReset" (progress thresholds 0..1).
class BakeryProcessingZone : public FacilityProcessingZone {
public:
    enum class CurrentStage : int32_t {
        Idle = 0,
        Preparation = 1,
        DoughtToOwen = 2,
        FinishBaking = 3,
        Reset = 4,
    };

    // Some slot shows a cake.
    bool HasAnyCake() const;
    // Takes the first cake shown: its world position, and the bakery's income
    // for it goes to the player. False, with (0,0,0), when none is left.
    bool TryTakeCake(glm::vec3& cakePosition);
    // The template of a cake, which the courier copies to carry one away.
    const engine::TemplateRef& CakeReference() const { return _cakeReference; }

    int32_t SlotsCount() const;
    int32_t ShownCakes() const;
    bool HasRoom() const { return ShownCakes() < SlotsCount(); }
    CurrentStage Stage() const { return _currentStage; }
    bool IsServiceActive() const { return _isServiceActive; }

    static void DescribeFields(engine::FieldSet& f);

protected:
    void SetUp() override;
    engine::Routine FacilityTickRoutine() override;
    void ProcessingTick() override;
    void ProcessingFinished() override;
    void OnProcessingStarted() override;
    void OnProcessingEnded() override;

private:
    static engine::Routine TickRoutine(BakeryProcessingZone* self);
    static engine::Routine PreparationRoutine(BakeryProcessingZone* self);
    static engine::Routine DoughToOwenRoutine(BakeryProcessingZone* self);
    static engine::Routine FinishBakingRoutine(BakeryProcessingZone* self);
    static engine::Routine ResetRoutine(BakeryProcessingZone* self);
    static engine::Routine JumpRoutine(BakeryProcessingZone* self);

    void SetStage(CurrentStage stage);
    void RestartStage();
    void PoseForProgress(float progress);
    void CheckRoom();
    // Drops cakes into empty slots until the shown cakes match the stored ones.
    void DropCakes();
    void MakeCakesJump();
    void SetEmitter(const engine::Ref<engine::Object>& emitter, bool on);
    int32_t StoredCakes() const;
    engine::Object* Cake(int32_t i) const;
    engine::Object* Plate(int32_t i) const;

    engine::Ref<engine::Object> _processingZoneMarker;
    engine::TemplateRef _cakeReference;
    engine::Ref<engine::Object> _owenDoor;
    engine::Ref<engine::Object> _owenInside;
    engine::Ref<engine::Object> _dough;
    engine::Ref<engine::Object> _owenParticles;
    engine::Ref<engine::Object> _smokeParticles;
    std::vector<engine::Ref<engine::Object>> _cakes;
    std::vector<engine::Ref<engine::Object>> _plates;
    float _doughToOwen = 0.3f;
    float _cakeReady = 0.7f;
    float _cakeReset = 0.8f;

    std::vector<glm::vec3> _cakePositions;
    glm::vec3 _doughPosition{0.0f};
    engine::RoutineHandle _currentStageRoutine;
    CurrentStage _currentStage = CurrentStage::Idle;
    bool _isServiceActive = false;
    engine::RoutineHandle _jumpRoutine;
};

}  // namespace game
