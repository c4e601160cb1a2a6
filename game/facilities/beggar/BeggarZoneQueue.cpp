/*
 * Stages a street on which a waiting line and passing walkers share one set of NPCs. Start fills
 * the line first and gives the walkers what remains of _unitsOnScene. From then on two events
 * drive it: a finished walk moves the NPC to _pool and wakes WalkResetRoutine, and a finished
 * processing cycle sends the head off, closes the line up and recruits a walker. _activeUnits
 * holds line and walkers alike, while _queue records who stands in line. _current and _next are
 * the road ends for the next departure, swapped after each one so that consecutive walkers go
 * opposite ways.
 */
#include "game/facilities/beggar/BeggarZoneQueue.h"

#include "game/core/ListExtensions.h"
#include "game/facilities/beggar/BeggarQueueLayout.h"
#include "game/model/MapsModel.h"
#include "game/units/AiHomelessNPCUnit.h"
#include "game/units/Unit.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/data/Templates.h"
#include "engine/inject/Injector.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

namespace game {

namespace {
// The NPC's whole body: the object carrying its Unit (the brain may sit on it or below it).
engine::Transform& Body(AiHomelessNPCUnit& npc) {
    if (Unit* unit = npc.object().GetComponentInParent<Unit>()) return unit->transform();
    return npc.transform();
}

// Standing characters only turn about the vertical axis.
void FaceAlong(engine::Transform& t, const glm::vec3& direction) {
    // Dropping y keeps the character upright. A zero or purely vertical direction leaves nothing
    // to look along, so the old facing is kept.
    const glm::vec3 flat(direction.x, 0.0f, direction.z);
    if (glm::length(flat) > 0.00001f) t.LookAt(t.position() + flat);
}

// A bad setting is logged and pulled to the nearer bound, not rejected: a QueueSpacing of 3 warns
// and becomes 2.
float Clamped(float value, float low, float high, const char* field) {
    if (value >= low && value <= high) return value;
    engine::Log::Warning("BeggarZoneQueue: ", field, " ", value, " is outside ", low, "..", high);
    return std::clamp(value, low, high);
}
}  // namespace

void BeggarZoneQueue::DescribeFields(engine::FieldSet& f) {
    f.Field("UnitPrefabs", &BeggarZoneQueue::_unitPrefabs);
    f.Field("UnitsHolder", &BeggarZoneQueue::_unitsHolder);
    f.Field("QueueProcessing", &BeggarZoneQueue::_queueProcessing);
    f.Field("QueueStart", &BeggarZoneQueue::_queueStart);
    f.Field("QueueSpacing", &BeggarZoneQueue::_queueSpacing);
    f.Field("QueueRandom", &BeggarZoneQueue::_queueRandom);
    f.Field("UnitsSpawnA", &BeggarZoneQueue::_unitsSpawnA);
    f.Field("UnitsSpawnB", &BeggarZoneQueue::_unitsSpawnB);
    f.Field("UnitSpawnPathClamp", &BeggarZoneQueue::_unitSpawnPathClamp);
    f.Field("RoadWidth", &BeggarZoneQueue::_roadWidth);
    f.Field("RoadWidthRandom", &BeggarZoneQueue::_roadWidthRandom);
    f.Field("UnitsOnScene", &BeggarZoneQueue::_unitsOnScene);
}

void BeggarZoneQueue::Inject(engine::Injector& injector) {
    injector.Into(_mapsModel);
}

engine::Ref<BeggarZoneQueue> BeggarZoneQueue::Self() {
    return RefAs<BeggarZoneQueue>();
}

void BeggarZoneQueue::Start() {
    ClampSettings();
    _current = _unitsSpawnA;
    _next = _unitsSpawnB;
    _randomPrefabs.clear();
    _pool.clear();
    _activeUnits.clear();
    _queue.InitQueue();
    BuildLine();
    SpawnInitialWalkers(_unitsOnScene - _queue.QueueTotalCapacity());
    if (_mapsModel) {
        _mapsModel->OnFacilityProcessingFinished.Add<&BeggarZoneQueue::OnProcessingFinished>(this);
        _listening = true;
    }
}

void BeggarZoneQueue::OnDestroy() {
    // _listening is set only once Start has subscribed, so a component destroyed earlier has
    // nothing to remove.
    if (_listening && _mapsModel) {
        _mapsModel->OnFacilityProcessingFinished.Remove<&BeggarZoneQueue::OnProcessingFinished>(
            this);
    }
    _listening = false;
    _randomPrefabs.clear();
    _pool.clear();
    _activeUnits.clear();
    _tempAiHolder.clear();
    _queue.Clear();
}

void BeggarZoneQueue::ClampSettings() {
    _queueSpacing = Clamped(_queueSpacing, 0.5f, 2.0f, "QueueSpacing");
    _queueRandom = Clamped(_queueRandom, 0.0f, 2.0f, "QueueRandom");
    _unitSpawnPathClamp = Clamped(_unitSpawnPathClamp, 0.05f, 0.95f, "UnitSpawnPathClamp");
    _roadWidth = Clamped(_roadWidth, 0.25f, 2.0f, "RoadWidth");
    _roadWidthRandom = Clamped(_roadWidthRandom, 0.1f, 2.0f, "RoadWidthRandom");
    if (_unitsOnScene < 1 || _unitsOnScene > 50) {
        engine::Log::Warning("BeggarZoneQueue: UnitsOnScene ", _unitsOnScene, " is outside 1..50");
        _unitsOnScene = std::clamp(_unitsOnScene, 1, 50);
    }
}

// An unset or destroyed point falls back to this component's own position, so the result is usable
// without a check.
glm::vec3 BeggarZoneQueue::Position(const engine::Ref<engine::Object>& point) const {
    engine::Object* obj = point.Get();
    return obj ? obj->transform().position() : obj_position();
}

void BeggarZoneQueue::BuildLine() {
    if (!_queueProcessing || !_queueStart) {
        engine::Log::Warning("BeggarZoneQueue on ", object().name(),
                             ": QueueProcessing or QueueStart is not set");
        return;
    }
    const glm::vec3 head = Position(_queueProcessing);
    const glm::vec3 farEnd = Position(_queueStart);
    for (const glm::vec3& place : BeggarQueueLayout::LinePlaces(head, farEnd, _queueSpacing))
        _queue.AddSpot(place);
    // Points from the far end to the head, so the whole line looks forward.
    const glm::vec3 u = head - farEnd;
    for (int i = 0; i < _queue.QueueTotalCapacity(); ++i) {
        AiHomelessNPCUnit* npc = SpawnUnit();
        if (!npc) break;
        // NPCs are enqueued from the head backwards, so the i-th one made takes spot i. If
        // spawning fails, the remaining places stay free for RefillLine.
        _queue.Enqueue(npc->RefAs<AiHomelessNPCUnit>());
        glm::vec3 spot;
        _queue.TryGetSpotAt(i, spot, _queueRandom);
        engine::Transform& body = Body(*npc);
        body.SetPosition(spot);
        FaceAlong(body, u);
    }
    Npc first;
    // The head is turned after the loop, because the loop has just faced it along the line and it
    // must look at the beggar instead.
    if (_queue.TryGetOccupierAt(0, first) && first) {
        engine::Transform& body = Body(*first);
        FaceAlong(body, obj_position() - body.position());
    }
}

// Reads _current and _next, so it must be called before SwapRoadEnds. Callers add one result to
// both the start and the target, which keeps the path parallel to the road.
glm::vec3 BeggarZoneQueue::RoadOffset() {
    // With _roadWidthRandom at 1 the factor lies in 0..2, and half of it times _roadWidth puts a
    // walker between 0 and one full road width to the right. Above 1 the factor can turn negative
    // and move the walker to the left.
    const float w = engine::Random::Range(1.0f - _roadWidthRandom, 1.0f + _roadWidthRandom);
    return BeggarQueueLayout::RoadSideOffset(Position(_current), Position(_next), w, _roadWidth);
}

void BeggarZoneQueue::SwapRoadEnds() {
    std::swap(_current, _next);
}

void BeggarZoneQueue::SpawnInitialWalkers(int count) {
    // Reached when the line alone uses up the whole budget.
    if (count <= 0) return;
    if (!_unitsSpawnA || !_unitsSpawnB) {
        engine::Log::Warning("BeggarZoneQueue on ", object().name(),
                             ": UnitsSpawnA or UnitsSpawnB is not set");
        return;
    }
    const float n = static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // Half a step either way: with 10 walkers the shift stays within 0.05 of the road's
        // length.
        const float jitter = engine::Random::Range(-0.5f / n, 0.5f / n);
        // Each pass ends with a swap, so walkers 0, 2, 4 set out from A and 1, 3, 5 from B.
        const glm::vec3 from = Position(_current);
        const glm::vec3 to = Position(_next);
        const glm::vec3 offset = RoadOffset();
        AiHomelessNPCUnit* npc = SpawnUnit();
        if (!npc) return;
        const float t =
            BeggarQueueLayout::InitialWalkerFraction(i, count, _unitSpawnPathClamp, jitter);
        engine::Transform& body = Body(*npc);
        body.SetPosition(glm::mix(from, to, t) + offset);
        FaceAlong(body, to - from);
        SendAlongRoad(*npc, offset);
        SwapRoadEnds();
    }
}

// Only activates and registers the NPC; the caller must still place it and give it a walk.
AiHomelessNPCUnit* BeggarZoneQueue::SpawnUnit() {
    AiHomelessNPCUnit* npc = nullptr;
    while (!npc && !_pool.empty()) {
        // NPCs destroyed while pooled are simply dropped.
        npc = ListExtensions::exRandomItemAndRemove(_pool).Get();
        if (npc) Body(*npc).object().SetActive(true);
    }
    if (!npc) {
        if (_unitPrefabs.empty()) return nullptr;
        // Templates are drawn like cards from a deck: with three different ones, each appears once
        // before any repeats, and the deck is refilled only when empty.
        if (_randomPrefabs.empty()) {
            _randomPrefabs = _unitPrefabs;
            ListExtensions::exShuffle(_randomPrefabs);
        }
        const engine::TemplateRef prefab = ListExtensions::exRandomItemAndRemove(_randomPrefabs);
        engine::Object* holder = _unitsHolder.Get();
        engine::Object* made = engine::Templates::Instantiate(
            prefab.path, holder ? &holder->transform() : &transform());
        if (!made) return nullptr;
        npc = made->GetComponentInChildren<AiHomelessNPCUnit>(true);
        if (!npc) {
            engine::Log::Warning("BeggarZoneQueue: template ", prefab.path,
                                 " has no AiHomelessNPCUnit");
            // Removes the useless object, so a failed attempt leaves nothing behind in the scene.
            engine::Object::Destroy(made);
            return nullptr;
        }
    }
    _activeUnits.push_back(npc->RefAs<AiHomelessNPCUnit>());
    return npc;
}

// The target is _next, so the swap must come after this call.
void BeggarZoneQueue::SendAlongRoad(AiHomelessNPCUnit& npc, const glm::vec3& offset) {
    engine::Ref<BeggarZoneQueue> self = Self();
    npc.MoveUnitTowardsPoint(Position(_next) + offset, [self](AiHomelessNPCUnit* arrived) {
        if (BeggarZoneQueue* queue = self.Get()) queue->OnUnitFinishedSequence(arrived);
    });
}

void BeggarZoneQueue::OnUnitFinishedSequence(AiHomelessNPCUnit* npc) {
    if (!npc) return;
    const Npc ref = npc->RefAs<AiHomelessNPCUnit>();
    // The NPC leaves _activeUnits before the routine starts, so the routine's size check sees the
    // gap.
    _activeUnits.erase(std::remove(_activeUnits.begin(), _activeUnits.end(), ref),
                       _activeUnits.end());
    _pool.push_back(ref);
    Body(*npc).object().SetActive(false);
    // One routine serves all gaps: if it is already running, its loop picks up the lower count by
    // itself.
    if (!_respawnHandle.IsRunning()) _respawnHandle = StartRoutine(WalkResetRoutine(this));
}

engine::Routine BeggarZoneQueue::WalkResetRoutine(BeggarZoneQueue* self) {
    // Suspending first ensures that the caller has stored _respawnHandle before the Reset at the
    // end can run.
    co_await engine::NextFrame{};
    while (static_cast<int>(self->_activeUnits.size()) < self->_unitsOnScene) {
        // Walkers return one at a time, each after its own wait: three gaps take 0.3 to 2.1 s in
        // total.
        co_await engine::Seconds{
            BeggarQueueLayout::RespawnDelay(engine::Random::Range(0.1f, 0.7f))};
        AiHomelessNPCUnit* npc = self->SpawnUnit();
        // Nothing to make walkers from: the street stays as it is.
        if (!npc) break;
        // The road ends are read after the wait, since a departing head may have swapped them
        // meanwhile.
        const glm::vec3 offset = self->RoadOffset();
        const glm::vec3 from = self->Position(self->_current);
        FaceAlong(Body(*npc), self->Position(self->_next) - from);
        npc->TeleportUnitToPoint(from + offset);
        self->SendAlongRoad(*npc, offset);
        self->SwapRoadEnds();
    }
    self->_respawnHandle.Reset();
}

void BeggarZoneQueue::OnProcessingFinished(FacilityProcessingArgs) {
    // Dequeuing first frees a place, and closing up must precede the refill so that the newcomer
    // joins at the end. The departing NPC is still in _activeUnits but no longer in the queue, so
    // RefillLine is told to pass it over.
    const Npc head = _queue.Dequeue();
    AiHomelessNPCUnit* departing = head.Get();
    if (departing) SendHeadAway(*departing);
    CloseUpLine();
    RefillLine(departing);
}

void BeggarZoneQueue::SendHeadAway(AiHomelessNPCUnit& head) {
    const glm::vec3 roadEnd = Position(_next);
    const glm::vec3 onRoad =
        glm::mix(Position(_current), roadEnd, BeggarQueueLayout::DEPARTURE_FRACTION);
    engine::Ref<BeggarZoneQueue> self = Self();
    // Two legs: on a road from x = 0 to x = 10 the head first walks to 5.5, then to 10. Only the
    // second arrival returns it to the pool. roadEnd is captured by value because the swap below
    // changes _next.
    head.MoveUnitTowardsPoint(onRoad, [self, roadEnd](AiHomelessNPCUnit* npc) {
        npc->MoveUnitTowardsPoint(roadEnd, [self](AiHomelessNPCUnit* arrived) {
            if (BeggarZoneQueue* queue = self.Get()) queue->OnUnitFinishedSequence(arrived);
        });
    });
    SwapRoadEnds();
}

void BeggarZoneQueue::CloseUpLine() {
    engine::Ref<BeggarZoneQueue> self = Self();
    for (int i = 0; i < _queue.QueueOccupiedCount(); ++i) {
        Npc ref;
        glm::vec3 spot;
        if (!_queue.TryGetOccupierAt(i, ref) || !_queue.TryGetSpotAt(i, spot, _queueRandom))
            continue;
        AiHomelessNPCUnit* npc = ref.Get();
        if (!npc) continue;
        // Only the new head needs an arrival callback, to turn to the beggar; the others just step
        // forward.
        if (i > 0) {
            npc->MoveUnitTowardsPoint(spot);
            continue;
        }
        npc->MoveUnitTowardsPoint(spot, [self](AiHomelessNPCUnit* arrived) {
            if (BeggarZoneQueue* queue = self.Get())
                arrived->RotateUnitTowardsPoint(queue->obj_position());
        });
    }
}

void BeggarZoneQueue::RefillLine(const AiHomelessNPCUnit* departing) {
    glm::vec3 freePlace;
    if (!_queue.TryGetLastFreePosition(freePlace)) return;
    const glm::vec3 head = Position(_queueProcessing);
    _tempAiHolder.clear();
    for (const Npc& ref : _activeUnits) {
        AiHomelessNPCUnit* npc = ref.Get();
        if (!npc || npc == departing || _queue.IsInQueue(ref)) continue;
        // A cosine of 0.35 accepts walkers up to about 69 degrees off the direct way to the head.
        if (BeggarQueueLayout::IsHeadingTowards(npc->MoveDirection(), npc->obj_position(), head)) {
            _tempAiHolder.push_back(ref);
        }
    }
    AiHomelessNPCUnit* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Npc& ref : _tempAiHolder) {
        const float d = glm::distance(ref->obj_position(), freePlace);
        // The strict comparison keeps the earlier walker when two are equally near.
        if (d < best) {
            best = d;
            nearest = ref.Get();
        }
    }
    _tempAiHolder.clear();
    // With no candidate the place stays free until a later cycle.
    if (!nearest) return;
    engine::Ref<BeggarZoneQueue> self = Self();
    nearest->MoveUnitTowardsPoint(freePlace, [self](AiHomelessNPCUnit* arrived) {
        if (BeggarZoneQueue* queue = self.Get())
            arrived->RotateUnitTowardsPoint(queue->obj_position());
    });
    // Enqueued at once, not on arrival, so the next cycle counts it as part of the line. It stays
    // in _activeUnits, and the street's total does not change.
    _queue.Enqueue(nearest->RefAs<AiHomelessNPCUnit>());
}

}  // namespace game
