#pragma once

#include "game/core/BaseObjectView.h"
#include "game/core/GenericQueue.h"
#include "game/model/ModelFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldRegistry.h"
#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace game {

class AiHomelessNPCUnit;

// Stages the street around the begging spot: a line of NPCs waiting in front
// of the beggar and walkers going up and down a road. At every finished
// processing cycle (of any facility) the head of the line walks off along the
// road, the line closes up, and the walker nearest to the free place among
// those heading towards the beggar joins the end. Walkers that reach an end of
// the road go back to a pool and come out again at an end within 0.1-0.7 s,
// so the street keeps UnitsOnScene NPCs, the line included.
//
// Place this component at the beggar: the head of the line turns to face it.
// File fields: "UnitPrefabs" (template names), "UnitsHolder", "QueueProcessing"
// (the head of the line), "QueueStart" (its far end), "UnitsSpawnA",
// "UnitsSpawnB" (the road's ends) as "#id"; "QueueSpacing" (0.5..2),
// "QueueRandom" (0..2), "UnitSpawnPathClamp" (0.05..0.95), "RoadWidth"
// (0.25..2), "RoadWidthRandom" (0.1..2), "UnitsOnScene" (1..50).
class BeggarZoneQueue : public BaseObjectView {
public:
    using Npc = engine::Ref<AiHomelessNPCUnit>;

    const GenericQueue<Npc>& Line() const { return _queue; }
    const std::vector<Npc>& ActiveUnits() const { return _activeUnits; }
    const std::vector<Npc>& Pool() const { return _pool; }
    bool IsRespawning() const { return _respawnHandle.IsRunning(); }
    int UnitsOnScene() const { return _unitsOnScene; }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ClampSettings();
    void BuildLine();
    void SpawnInitialWalkers(int count);
    // An NPC from the pool, else a new one from the next template of the
    // shuffled round; empty when there is nothing to make one from.
    AiHomelessNPCUnit* SpawnUnit();
    void SendAlongRoad(AiHomelessNPCUnit& npc, const glm::vec3& offset);
    void OnUnitFinishedSequence(AiHomelessNPCUnit* npc);
    void OnProcessingFinished(FacilityProcessingArgs args);
    void SendHeadAway(AiHomelessNPCUnit& head);
    void CloseUpLine();
    void RefillLine(const AiHomelessNPCUnit* departing);
    void SwapRoadEnds();
    glm::vec3 RoadOffset();
    glm::vec3 Position(const engine::Ref<engine::Object>& point) const;
    // Callbacks hold the queue weakly: NPCs may outlive it.
    engine::Ref<BeggarZoneQueue> Self();
    static engine::Routine WalkResetRoutine(BeggarZoneQueue* self);

    std::shared_ptr<MapsModel> _mapsModel;

    std::vector<engine::TemplateRef> _unitPrefabs;
    engine::Ref<engine::Object> _unitsHolder;
    engine::Ref<engine::Object> _queueProcessing;
    engine::Ref<engine::Object> _queueStart;
    float _queueSpacing = 0.75f;
    float _queueRandom = 0.25f;
    engine::Ref<engine::Object> _unitsSpawnA;
    engine::Ref<engine::Object> _unitsSpawnB;
    float _unitSpawnPathClamp = 0.5f;
    float _roadWidth = 1.0f;
    float _roadWidthRandom = 1.0f;
    int _unitsOnScene = 20;

    std::vector<engine::TemplateRef> _randomPrefabs;
    std::vector<Npc> _pool;
    std::vector<Npc> _activeUnits;
    engine::RoutineHandle _respawnHandle;
    GenericQueue<Npc> _queue;
    std::vector<Npc> _tempAiHolder;
    engine::Ref<engine::Object> _current;
    engine::Ref<engine::Object> _next;
    bool _listening = false;
};

}  // namespace game
