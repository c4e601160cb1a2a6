/*
 * Runs the wife's stroll between her idle spots and the scene she shares with the player's unit.
 * SetUp spawns her and starts WifeIdle; Scene, reached through InteractionLogic, stops that
 * stroll, brings both to their points, runs one processing cycle and starts the stroll again. Both
 * routines steer the same unit, so _wifeIdleRoutine must be stopped before Scene moves her.
 * SceneCut restores the hearts, her pose and the stroll when Scene does not reach its end. She is
 * held by reference and looked up again after each wait, so the scene carries on if she goes.
 */
#include "game/facilities/interaction/BedroomInteractionZone.h"

#include "game/camera/FollowCameraController.h"
#include "game/core/ListExtensions.h"
#include "game/facilities/FacilityParticleEmitter.h"
#include "game/units/AiNPCUnit.h"
#include "game/units/UnitMove.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/data/Templates.h"
#include "engine/inject/Injector.h"

namespace game {

void BedroomInteractionZone::DescribeFields(engine::FieldSet& f) {
    FacilityProcessingZone::DescribeFields(f);
    f.Field("WifeTemplate", &BedroomInteractionZone::_wifeTemplate)
        .Field("HeartVfx", &BedroomInteractionZone::_heartVfx)
        .Field("StartPoint", &BedroomInteractionZone::_bedroomStartPoint)
        .Field("WifeStartPoint", &BedroomInteractionZone::_bedroomWifeStartPoint)
        .Field("FinishPoint", &BedroomInteractionZone::_bedroomFinishPoint)
        .Field("WifeRandomPoints", &BedroomInteractionZone::_wifeRandomPoints);
}

void BedroomInteractionZone::Inject(engine::Injector& injector) {
    FacilityInteractionZone::Inject(injector);
    injector.Into(_followCameraController);
}

AiNPCUnit* BedroomInteractionZone::Wife() const {
    return _wifeUnit.Get();
}

void BedroomInteractionZone::SetUp() {
    FacilityInteractionZone::SetUp();
    if (FacilityParticleEmitter* hearts = _heartVfx.Get()) {
        hearts->Stop();
        // Parked far below the map until Scene places it over the pair.
        hearts->transform().SetPosition(glm::vec3(0.0f, -100.0f, 0.0f));
    }
    SpawnWife();
    StartIdle();
}

void BedroomInteractionZone::SpawnWife() {
    std::vector<engine::Object*> spots;
    for (const auto& ref : _wifeRandomPoints) {
        if (engine::Object* spot = ref.Get()) spots.push_back(spot);
    }
    if (_wifeTemplate.empty()) {
        engine::Log::Warning("bedroom ", object().name(),
                             ": no wife template, the scene runs without her");
        return;
    }
    // A random live idle spot comes first, then her scene point, then the zone itself, so spot is
    // set by the time its transform is read below.
    engine::Object* spot = ListExtensions::exRandomItem(spots);
    if (!spot) spot = _bedroomWifeStartPoint.Get();
    if (!spot) {
        engine::Log::Warning("bedroom ", object().name(), ": no idle spots, the wife stays put");
        spot = &object();
    }
    // Under the facility rather than the zone: a locked zone is shrunk to nothing.
    engine::Transform* home = transform().parent() ? transform().parent() : &transform();
    engine::Object* wife = engine::Templates::Instantiate(
        _wifeTemplate.path, spot->transform().position(), spot->transform().rotation(), home);
    AiNPCUnit* brain = wife ? wife->GetComponent<AiNPCUnit>() : nullptr;
    // Covers both a failed instantiation and an object without an AiNPCUnit; the latter is
    // destroyed so that no brainless figure stays behind. _wifeUnit stays empty, and StartIdle
    // then starts nothing.
    if (!brain) {
        engine::Log::Warning("bedroom ", object().name(), ": template ", _wifeTemplate.path,
                             " makes no wife, the scene runs without her");
        if (wife) engine::Object::Destroy(wife);
        return;
    }
    _wifeUnit = engine::Ref<AiNPCUnit>::From(brain);
}

void BedroomInteractionZone::StartIdle() {
    // Called from SetUp, SceneCut and the end of Scene, so a stroll still running is stopped
    // first; two of them would give her competing orders. The cleared bag makes the new stroll
    // begin a full round.
    StopRoutine(_wifeIdleRoutine);
    _wifeIdleRoutine.Reset();
    _bag.clear();
    if (_wifeUnit) _wifeIdleRoutine = StartRoutine(WifeIdle(this));
}

void BedroomInteractionZone::StopHearts() {
    if (FacilityParticleEmitter* hearts = _heartVfx.Get()) hearts->Stop();
}

engine::Routine BedroomInteractionZone::WifeIdle(BedroomInteractionZone* self) {
    while (self->_wifeUnit && !self->_wifeUnit->IsReady()) co_await engine::NextFrame{};
    while (true) {
        AiNPCUnit* wife = self->_wifeUnit.Get();
        if (!wife) break;
        // The bag holds the spots still to visit in this round. With three spots, three passes
        // empty it and the fourth refills and shuffles it, so the last spot of one round can also
        // be the first of the next.
        if (self->_bag.empty()) {
            for (const auto& ref : self->_wifeRandomPoints) {
                if (ref) self->_bag.push_back(ref);
            }
            ListExtensions::exShuffle(self->_bag);
        }
        // No spot to go to: she stands; nothing to repeat.
        if (self->_bag.empty()) break;
        engine::Ref<engine::Object> spot = self->_bag.back();
        self->_bag.pop_back();
        if (engine::Object* point = spot.Get()) {
            // Captured by value, so the turn does not need the spot to be alive when the callback
            // runs. Added to her position it gives a point just ahead of her, which makes her face
            // as the spot does.
            const glm::vec3 forward = point->transform().forward();
            wife->MoveUnitTowardsPoint(point->transform().position(), [forward](AiNPCUnit* w) {
                w->RotateUnitTowardsPoint(w->obj_position() + forward, 0.3f);
            });
        }
        while (self->_wifeUnit && self->_wifeUnit->IsMoving()) co_await engine::NextFrame{};
        // The upper bound is left out for whole numbers: the pause is 5, 6, 7 or 8 s.
        co_await engine::Seconds{static_cast<double>(engine::Random::Range(5, 9))};
    }
    // Reached only through the breaks above, when she is gone or has no spot to go to.
    self->_wifeIdleRoutine.Reset();
}

engine::Routine BedroomInteractionZone::InteractionLogic(UnitModules unit) {
    return Scene(this, unit);
}

void BedroomInteractionZone::SceneCut() {
    StopHearts();
    if (AiNPCUnit* wife = _wifeUnit.Get()) wife->SetAnimation(eAnimState::Idle);
    StartIdle();
}

engine::Routine BedroomInteractionZone::Scene(BedroomInteractionZone* self, UnitModules unit) {
    while (self->_wifeUnit && !self->_wifeUnit->IsReady()) co_await engine::NextFrame{};
    const glm::vec3 here = self->transform().position();
    const glm::vec3 start = PointOf(self->_bedroomStartPoint, here);
    const glm::vec3 wifeStart = PointOf(self->_bedroomWifeStartPoint, here);
    const glm::vec3 finish = PointOf(self->_bedroomFinishPoint, here);

    BeginScene(unit, start);
    // Stopped before she gets her order below; a stroll left running could send her off to another
    // spot in the middle of the scene.
    self->StopRoutine(self->_wifeIdleRoutine);
    self->_wifeIdleRoutine.Reset();
    if (AiNPCUnit* wife = self->_wifeUnit.Get()) {
        const engine::Object* point = self->_bedroomWifeStartPoint.Get();
        // Without a scene point she goes to the zone's own position and faces along +Z.
        const glm::vec3 forward = point ? point->transform().forward() : glm::vec3(0, 0, 1);
        wife->MoveUnitTowardsPoint(wifeStart, [forward](AiNPCUnit* w) {
            w->RotateUnitTowardsPoint(w->obj_position() + forward, 0.2f);
        });
    }

    // Waits for both to stand still. A unit that has gone counts as still, so it cannot hold up
    // the other.
    while (true) {
        const UnitMove* move = unit.Move.Get();
        const bool playerMoving = move && move->IsMoving();
        const bool wifeMoving = self->_wifeUnit && self->_wifeUnit->IsMoving();
        if (!playerMoving && !wifeMoving) break;
        co_await engine::NextFrame{};
    }
    co_await engine::Seconds{0.2};

    SetState(unit, eAnimState::WifeInteraction);
    // The raw pointer is used only up to Play, with no wait in between; after the cycle StopHearts
    // looks the emitter up again.
    FacilityParticleEmitter* hearts = self->_heartVfx.Get();
    if (AiNPCUnit* wife = self->_wifeUnit.Get()) {
        wife->SetAnimation(eAnimState::WifeInteraction);
        if (const UnitMove* move = unit.Move.Get(); hearts && move) {
            // Halfway between the two and 2 units up: with her at (0, 0, 0) and the player at (2,
            // 0, 0) the hearts play at (1, 2, 0).
            const glm::vec3 mid = 0.5f * (wife->obj_position() + move->obj_position());
            hearts->transform().SetPosition(mid + glm::vec3(0.0f, 2.0f, 0.0f));
        }
    } else if (const UnitMove* move = unit.Move.Get(); hearts && move) {
        hearts->transform().SetPosition(move->obj_position() + glm::vec3(0.0f, 2.0f, 0.0f));
    }
    if (hearts) hearts->Play();
    co_await self->Processing();

    self->StopHearts();
    if (AiNPCUnit* wife = self->_wifeUnit.Get()) wife->SetAnimation(eAnimState::Idle);
    SetState(unit, eAnimState::Idle);
    co_await engine::Seconds{0.25};

    TurnTowards(unit, finish, 0.25f);
    WalkTo(unit, finish, true);
    while (const UnitMove* move = unit.Move.Get()) {
        if (!move->IsMoving()) break;
        co_await engine::NextFrame{};
    }

    // The colliders come back on only after the walk to the finish point is over.
    EndScene(unit);
    self->StartIdle();
}

}  // namespace game
