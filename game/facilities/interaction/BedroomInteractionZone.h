#pragma once

#include "game/facilities/interaction/FacilityInteractionZone.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Ref.h"
#include "engine/data/FieldRegistry.h"

#include <vector>

namespace game {

class AiNPCUnit;
class FacilityParticleEmitter;

// The bedroom: the wife strolls between her idle spots (each visited once
// before any again, 5 to 8 s at each); the player walks in, she comes to meet
// him, and they cuddle under a spray of hearts for one processing cycle. A
// bedroom without a wife template runs the scene without her, and one without
// idle spots keeps her standing where she appeared.
//
// File fields, besides FacilityProcessingZone's: "WifeTemplate" (template
// name), "HeartVfx" ("#id" of a FacilityParticleEmitter), "StartPoint",
// "WifeStartPoint" (where each stands for the scene; the wife faces her
// point's forward), "FinishPoint", "WifeRandomPoints" (["#id", ...]).
class BedroomInteractionZone : public FacilityInteractionZone {
public:
    AiNPCUnit* Wife() const;
    bool IsWifeIdling() const { return _wifeIdleRoutine.IsRunning(); }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void SetUp() override;
    engine::Routine InteractionLogic(UnitModules unit) override;
    void SceneCut() override;

private:
    static engine::Routine Scene(BedroomInteractionZone* self, UnitModules unit);
    static engine::Routine WifeIdle(BedroomInteractionZone* self);
    void SpawnWife();
    void StartIdle();
    void StopHearts();

    engine::Ref<FollowCameraController> _followCameraController;  // given, not used
    engine::TemplateRef _wifeTemplate;
    engine::Ref<FacilityParticleEmitter> _heartVfx;
    engine::Ref<engine::Object> _bedroomStartPoint;
    engine::Ref<engine::Object> _bedroomWifeStartPoint;
    engine::Ref<engine::Object> _bedroomFinishPoint;
    std::vector<engine::Ref<engine::Object>> _wifeRandomPoints;
    std::vector<engine::Ref<engine::Object>> _bag;
    engine::Ref<AiNPCUnit> _wifeUnit;
    engine::RoutineHandle _wifeIdleRoutine;
};

}  // namespace game
