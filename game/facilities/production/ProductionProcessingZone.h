#pragma once

#include "game/facilities/FacilityProcessingZone.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

class FacilityParticleEmitter;
class HatchController;
class RoboHandEvents;

// A production line: while the facility processes, the hatch opens, the robot
// hand grips an item out of it and sets it on the belt, and the item rides the
// belt's path and shrinks away at its end; the belt scrolls and the two lamps
// glow while items ride. Income flies from the processing bar.
//
// The item loop runs while the zone is enabled and makes items only while
// processing is active. It waits for the hand's grip and release clip events,
// but never longer than the hand's work clip lasts (a clip without the event
// is logged and the item moves on). Disabling the zone returns every item it
// holds or carries to the pool. The belt draws with the line's own copy of
// its material, made at start-up and given back when the zone goes.
//
// File fields, besides FacilityProcessingZone's: "ProcessingZone" ("#id", the
// zone's ground marking), "LeftLamp", "RightLamp" ("#id"), "LeftLampVfx",
// "RightLampVfx" ("#id" of FacilityParticleEmitters), "Hatch" ("#id" of the
// HatchController), "RoboHand" ("#id" of the hand's Animator, which carries
// RoboHandEvents), "RoboHandHolder" ("#id"), "ConveyorRenderer" ("#id" of the
// belt's MeshRenderer), "ConveyorMaterial" (an inline material; the renderer's
// own when unset), "ConveyorItem" (template), "ConveyorPath" (two or more
// "#id"s; the first is where the hand sets items down), "ConveyorSpeed"
// (units a second, 0.75). For the manager: "ManagerWakeUpTrigger" ("#id"),
// "ManagerTemplate" (template), "ManagerSpot" ("#id").
class ProductionProcessingZone : public FacilityProcessingZone {
public:
    // The whole number after the last "_" of a facility's name
    // (Mansion_Production_Building_2: 2); none when the name does not end so.
    static std::optional<int> ProductionLineNumber(eFacility facility);

    bool IsProcessingActive() const { return _processingActive; }
    bool ObjectPicked() const { return _objectPicked; }
    int MovingItems() const { return _movingItems; }
    bool LampsOn() const { return _movingItemsAnims; }
    float ConveyorOffset() const { return _conveyorOffset; }
    size_t PooledItems() const { return _itemsCache.size(); }
    // The belt's material while the zone lives; empty before start-up and after.
    const std::shared_ptr<engine::Material>& ActiveConveyorMaterial() const {
        return _activeConveyorMaterial;
    }
    float ConveyorSpeed() const { return _conveyorSpeed; }

    static void DescribeFields(engine::FieldSet& f);

protected:
    void SetUp() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    engine::Transform& ProcessingOrigin() override;
    void OnProcessingStarted() override;
    void OnProcessingEnded() override;

    // The manager's parts of the line, for its introduction and its sleep.
    engine::Ref<engine::Object> _managerWakeUpTrigger;
    engine::TemplateRef _managerTemplate;
    engine::Ref<engine::Object> _mnagerSpot;
    engine::Ref<engine::Object> _processingZone;

private:
    static void ReadConveyorPath(engine::Component& c, const nlohmann::json& j,
                                 engine::LoadContext& ctx);
    static engine::Routine ItemLoop(ProductionProcessingZone* self);
    static engine::Routine BeltRide(ProductionProcessingZone* self,
                                    engine::Ref<engine::Object> item);
    // Waits for the hand's event (`picked` is the state it brings) at most
    // `seconds` of game time; false when it never came.
    static engine::Routine WaitForHand(ProductionProcessingZone* self, bool picked, float seconds,
                                       bool* arrived);
    engine::Object* TakeItem();
    void ReturnItem(engine::Object& item);
    void ReturnAllItems();
    void SetLamps(bool on);
    void GiveBeltItsMaterial();
    void TakeBackBeltMaterial();
    float HandClipSeconds() const;
    void OnHandPickUp() { _objectPicked = true; }
    void OnHandRelease() { _objectPicked = false; }

    engine::Ref<engine::Object> _leftLamp;
    engine::Ref<engine::Object> _rightLamp;
    engine::Ref<FacilityParticleEmitter> _leftLampVfx;
    engine::Ref<FacilityParticleEmitter> _rightLampVfx;
    engine::Ref<HatchController> _hatchController;
    engine::Ref<engine::Animator> _roboHandController;
    engine::Ref<engine::Object> _roboHandHolder;
    engine::Ref<engine::MeshRenderer> _conveyorRenderer;
    std::shared_ptr<engine::Material> _conveyorMaterial;
    engine::TemplateRef _conveyorItem;
    std::vector<engine::Ref<engine::Object>> _conveyorPath;
    float _conveyorSpeed = 0.75f;

    engine::RoutineHandle _productionRoutine;
    bool _processingActive = false;
    std::shared_ptr<engine::Material> _activeConveyorMaterial;
    engine::Ref<RoboHandEvents> _robohandEvents;
    bool _objectPicked = false;
    std::vector<engine::Ref<engine::Object>> _itemsCache;
    int _movingItems = 0;
    bool _movingItemsAnims = false;
    float _conveyorOffset = 0;

    // Items out of the pool: the one the loop handles and those on the belt,
    // so a disable can put them back.
    engine::Ref<engine::Object> _handItem;
    std::vector<engine::Ref<engine::Object>> _ridingItems;
    bool _partsChecked = false;
    bool _partsOk = false;
};

}  // namespace game
