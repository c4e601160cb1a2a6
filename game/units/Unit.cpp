/*
 * Wires one unit together and passes calls on to its parts. Enabling queues a start-up for the
 * next frame, which injects services, finds parts still missing, hands the same set of handles to
 * the modules and then starts the brain. Zone reports and queries go through weak handles, so
 * without a brain a report is dropped, and the movement and interaction queries answer false when
 * their part is gone. Disabling ends the registration and stops the brain but leaves the wired
 * handles in place.
 */
#include "game/units/Unit.h"

#include "game/model/UnitsModel.h"
#include "game/units/AUnitBrain.h"
#include "game/units/UnitAnimate.h"
#include "game/units/UnitMove.h"
#include "game/units/UnitObjects.h"
#include "game/units/UnitStats.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"

namespace game {

namespace {
template <class T>
void FindIfMissing(engine::Ref<T>& part, const engine::Object& object) {
    // A handle set by the file or kept from an earlier start-up wins; the object is searched only
    // when the handle reads empty.
    if (!part) part = engine::Ref<T>::From(object.GetComponent<T>());
}

// Modules left out of the map keep their handles, which InitModules then tries to fill. An unknown
// key throws, so a misspelt name fails at load instead of leaving a module silently unset.
void ReadModules(const nlohmann::json& j, UnitModules& m, engine::LoadContext& ctx) {
    if (!j.is_object()) throw engine::DataError("expected {\"Move\": \"#id\", ...}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "Move") {
            engine::ReadValue(it.value(), m.Move, ctx);
        } else if (key == "Animate") {
            engine::ReadValue(it.value(), m.Animate, ctx);
        } else if (key == "Stats") {
            engine::ReadValue(it.value(), m.Stats, ctx);
        } else if (key == "Objects") {
            engine::ReadValue(it.value(), m.Objects, ctx);
        } else {
            throw engine::DataError("unknown module \"" + key + "\"");
        }
    }
}
}  // namespace

glm::vec3 Unit::UnitPosition() const {
    return transform().position();
}

engine::Ref<engine::Object> Unit::UnitObject() const {
    return object().ref();
}

bool Unit::IsMoving() const {
    UnitMove* move = _modules.Move.Get();
    return move && move->IsMoving();
}

bool Unit::IsInInteraction() const {
    AUnitBrain* brain = _brain.Get();
    return brain && brain->IsInInteraction();
}

AUnitBrain* Unit::Brain() const {
    return _brain.Get();
}

void Unit::ToggleFacilityZone(FacilityZone* zone, eFacility facility, eFacilityZone zoneType,
                              bool isInside) {
    if (AUnitBrain* brain = _brain.Get())
        brain->ToggleFacilityZone(zone, facility, zoneType, isInside);
}

void Unit::ToggleFacilityUpgradeProgressZone(FacilityZone* zone, bool isInside) {
    if (AUnitBrain* brain = _brain.Get()) brain->ToggleFacilityUpgradeProgressZone(zone, isInside);
}

void Unit::OnFacilityInteraction(IInteractionZone* zone) {
    if (AUnitBrain* brain = _brain.Get()) brain->OnFacilityInteraction(zone);
}

void Unit::StartController() {
    if (AUnitBrain* brain = _brain.Get()) brain->StartController(_modules);
}

void Unit::Inject(engine::Injector& injector) {
    injector.Into(_unitsModel);
}

void Unit::OnEnable() {
    RunNextFrame([this] { DeferredStart(); });
}

void Unit::DeferredStart() {
    // Injected again: a unit placed in the game scene wakes before that
    // scene's context has bound the camera and the other scene services.
    engine::Injector& injector = engine::Injector::Global();
    Inject(injector);
    // The order matters: the brain must be found before it can be injected, and it needs both its
    // services and the filled handles before it starts.
    InitModules();
    if (AUnitBrain* brain = _brain.Get()) brain->Inject(injector);
    StartController();
    _started = true;
    // By the time the model holds the unit, its brain has been started and IsStarted() answers
    // true.
    if (_unitsModel) _unitsModel->Register(this);
}

void Unit::InitModules() {
    FindIfMissing(_brain, object());
    FindIfMissing(_modules.Move, object());
    FindIfMissing(_modules.Animate, object());
    FindIfMissing(_modules.Stats, object());
    FindIfMissing(_modules.Objects, object());
    // The lookups and Self come before the first Init because each module keeps its own copy of
    // the handles; one filled in later would not reach the copies already made.
    _modules.Self = RefAs<Unit>();
    if (UnitMove* move = _modules.Move.Get()) move->Init(_modules);
    if (UnitAnimate* animate = _modules.Animate.Get()) animate->Init(_modules);
    if (UnitStats* stats = _modules.Stats.Get()) stats->Init(_modules);
    if (UnitObjects* objects = _modules.Objects.Get()) objects->Init(_modules);
}

void Unit::OnDisable() {
    if (_unitsModel) _unitsModel->Unregister(this);
    if (AUnitBrain* brain = _brain.Get()) brain->StopController();
    _started = false;
}

void Unit::DescribeFields(engine::FieldSet& f) {
    f.Field("UnitType", &Unit::_unitType)
        .Field("Brain", &Unit::_brain)
        .Custom("Modules",
                [](engine::Component& c, const nlohmann::json& j, engine::LoadContext& ctx) {
                    ReadModules(j, static_cast<Unit&>(c)._modules, ctx);
                });
}

}  // namespace game
