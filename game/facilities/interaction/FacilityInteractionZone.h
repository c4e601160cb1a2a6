#pragma once

#include "game/facilities/FacilityProcessingZone.h"
#include "game/units/IInteractionZone.h"

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>

namespace game {

// A processing zone whose cycle refills one of the player's needs. It does not
// process while the player stands in it: once the player has stood still in it
// for FacilitiesConfig.FacilityInteractionDelay seconds (unscaled) it hands the
// player's unit a scene (Interact), during which one processing cycle runs; the
// need is refilled when the cycle completes. Only the player's unit is offered
// the scene. While a scene runs the zone starts no other: the player's
// colliders going off and on mid-scene report fresh entries.
//
// Subclasses script the scene in InteractionLogic and reset their props in
// SceneCut, which runs when a scene ended without its last steps (the player's
// interaction was dropped).
class FacilityInteractionZone : public FacilityProcessingZone, public IInteractionZone {
public:
    engine::Routine Interact(UnitModules unit) override;

    // Between the hand-over and the end of the scene.
    bool IsSceneRunning() const;
    // Seconds still to stand still before the scene starts; the full delay when no one counts.
    float Countdown() const { return _countdown; }

protected:
    engine::Routine FacilityTickRoutine() override;
    virtual engine::Routine InteractionLogic(UnitModules unit) = 0;
    // The scene left off midway: put the props back as they are between scenes.
    virtual void SceneCut() {}
    // One processing cycle, ticked every frame; ends the frame after the cycle completed.
    engine::Routine Processing();

    // Scene steps shared by the three scenes. Each tolerates a unit that has gone.
    static void BeginScene(const UnitModules& unit, const glm::vec3& start);
    static void EndScene(const UnitModules& unit);
    static void TurnTowards(const UnitModules& unit, const glm::vec3& point, float seconds);
    // Turns over 0.3 s towards the unit's own position + the seat's forward.
    static void FaceSeat(const UnitModules& unit, const engine::Transform& seat);
    static void WalkTo(const UnitModules& unit, const glm::vec3& point, bool setAnimState);
    static void SetState(const UnitModules& unit, eAnimState state);
    static engine::Routine WaitUntilStill(UnitModules unit);
    static glm::vec3 PointOf(const engine::Ref<engine::Object>& point, const glm::vec3& fallback);
    // How a seated scene begins: onto `start`, still, then turned to the seat.
    static engine::Routine ApproachSeat(UnitModules unit, glm::vec3 start,
                                        engine::Ref<engine::Object> seat);
    // And how it ends: turned and walked off to `finish`, then handed back.
    static engine::Routine WalkOff(UnitModules unit, glm::vec3 finish);

private:
    static engine::Routine CountdownRoutine(FacilityInteractionZone* self);
    static engine::Routine SceneRoutine(FacilityInteractionZone* self, UnitModules unit);
    static engine::Routine ProcessingRoutine(FacilityInteractionZone* self);
    Unit* PlayerCandidate() const;

    float _countdown = 0;
    // The unit in the scene, set from the hand-over until the scene ends.
    engine::Ref<Unit> _sceneUnit;
    bool _sceneRunning = false;
};

}  // namespace game
