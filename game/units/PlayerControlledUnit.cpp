/*
 * Turns the player's input and the reports of facility zones into calls on the unit's modules and
 * the follow camera. StartController resets the zone state, subscribes to the signals, then
 * handles the map already loaded as if its signal had just come. Enter and exit reports only store
 * state, which Update turns into camera shifts and the megaphone. _interactionActive switches
 * control between stick and scene, and a scene that finishes, is stopped or is dropped ends in
 * RestoreAfterInteraction.
 */
#include "game/units/PlayerControlledUnit.h"

#include "game/camera/FollowCameraController.h"
#include "game/core/Signals.h"
#include "game/facilities/FacilityZone.h"
#include "game/input/IJoystick.h"
#include "game/model/MapsModel.h"
#include "game/model/PlayerParametersModel.h"
#include "game/model/TutorialModel.h"
#include "game/units/IInteractionZone.h"
#include "game/units/UnitAnimate.h"
#include "game/units/UnitCharacterMove.h"
#include "game/units/UnitMove.h"
#include "game/units/UnitObjects.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace game {

namespace {
// A focus point on top of the player gives zero instead of a division by zero, so the camera shift
// vanishes.
glm::vec3 DirectionOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}
}  // namespace

void PlayerControlledUnit::Inject(engine::Injector& injector) {
    injector.Into(_joystick);
    injector.Into(_camera);
    injector.Into(_mapsModel);
    injector.Into(_playerParametersModel);
    injector.Into(_tutorialModel);
    injector.Into(_mapLoadedSignal);
    injector.Into(_playerFollowResetSignal);
}

void PlayerControlledUnit::StartController(const UnitModules& unit) {
    AUnitBrain::StartController(unit);
    _facilityState = PlayerFacilityState{};
    _wakeUpZones.clear();
    _wakeUpView = false;
    _active = true;
    Subscribe();
    // The follow point moves on its own from now on, ahead of or behind the player.
    if (engine::Object* follow = _followTransform.Get())
        follow->transform().SetParent(nullptr, true);
    // Comes before the map is handled: in the other order this call would destroy the overview
    // object of a first visit at once and cut its shot.
    CameraFollow();
    // A map loaded before Subscribe gave its signal too early for this brain, so it is handled
    // here. Undefined makes the call return at once.
    OnMapLoaded(_mapsModel ? _mapsModel->LoadedMap() : eMap::Undefined);
}

void PlayerControlledUnit::StopController() {
    _active = false;
    Unsubscribe();
    // Disabling ends the scene's routine with this brain: the player must not
    // come back without colliders.
    if (_interactionActive) {
        _interactionActive = false;
        StopRoutine(_interactionRoutine);
        _interactionRoutine.Reset();
        _interactionZone.Reset();
        RestoreAfterInteraction("stopped");
    }
}

void PlayerControlledUnit::OnDestroy() {
    Unsubscribe();
}

void PlayerControlledUnit::Subscribe() {
    Unsubscribe();
    if ((_subscribedMapLoaded = _mapLoadedSignal))
        _subscribedMapLoaded->AddListener<&PlayerControlledUnit::OnMapLoaded>(this);
    if ((_subscribedFollowReset = _playerFollowResetSignal))
        _subscribedFollowReset->AddListener<&PlayerControlledUnit::CameraFollow>(this);
}

// Works on the kept copies, so the listeners leave the very signals they joined even if Inject has
// replaced the members since. A second call does nothing.
void PlayerControlledUnit::Unsubscribe() {
    if (_subscribedMapLoaded)
        _subscribedMapLoaded->RemoveListener<&PlayerControlledUnit::OnMapLoaded>(this);
    if (_subscribedFollowReset)
        _subscribedFollowReset->RemoveListener<&PlayerControlledUnit::CameraFollow>(this);
    _subscribedMapLoaded.reset();
    _subscribedFollowReset.reset();
}

void PlayerControlledUnit::CameraFollow() {
    // The overview object of a first visit has served once the camera comes back.
    if (engine::Object* overview = _overviewTarget.Get()) engine::Object::Destroy(overview);
    _overviewTarget.Reset();
    FollowCameraController* camera = _camera.Get();
    engine::Object* follow = _followTransform.Get();
    if (!camera || !follow) return;
    CameraFollowParams params;
    params.FollowTarget = follow->ref();
    params.Time = FOLLOW_TIME;
    params.Zoom = camera->GetCameraConfigForScenee().DefaultZoom;
    camera->Follow(params);
}

// Until the map's introduction step is completed, each load counts as a first visit. Without a
// tutorial model no load does.
bool PlayerControlledUnit::IsFirstSpawn(eMap map) const {
    if (!_tutorialModel) return false;
    switch (map) {
        case eMap::Mansion:
            return !_tutorialModel->IsCompleted(eTutorialSteps::s3_mansion_introduction);
        case eMap::Flats:
            return !_tutorialModel->IsCompleted(eTutorialSteps::s2_flats_introduction);
        default:
            return false;
    }
}

void PlayerControlledUnit::OnMapLoaded(eMap map) {
    if (map == eMap::Undefined || !_mapsModel) return;
    const bool firstSpawn = IsFirstSpawn(map);
    FollowCameraController* camera = _camera.Get();
    const glm::vec3 spawn = _mapsModel->GetPlayerPositionForMap(map, firstSpawn);
    if (UnitMove* move = _unit.Move.Get()) move->MMTeleportTo(spawn);
    if (camera) camera->LookAtPoint(spawn);
    if (firstSpawn && camera) {
        const auto [overview, zoom] = _mapsModel->GetMapFirstLaunchParams(map);
        camera->LookAtPoint(overview);
        camera->SetZoom(zoom);
        if (engine::Object* old = _overviewTarget.Get()) engine::Object::Destroy(old);
        // The camera follows an object, not a point, so an empty one is placed at the overview
        // position; CameraFollow destroys it on the reset signal.
        engine::Object* target =
            world().CreateObject(std::string("temp_zoom_for_") + ToString(map));
        target->transform().SetPosition(overview);
        _overviewTarget = target->ref();
        CameraFollowParams params;
        params.FollowTarget = _overviewTarget;
        params.Time = FOLLOW_TIME;
        params.Zoom = zoom;
        camera->Follow(params);
    }
    // Hides the whole list before showing one entry: in a single pass, an object listed for two
    // maps could be switched off again by the later entry.
    for (const SkinSet& set : _skins) {
        if (engine::Object* skin = set.Skin.Get()) skin->SetActive(false);
    }
    for (const SkinSet& set : _skins) {
        if (set.Map != map) continue;
        if (engine::Object* skin = set.Skin.Get()) skin->SetActive(true);
        break;
    }
    // With the timer at 0 and no focus, CheckCameraView's blend gives the player's own position,
    // so a shift from the previous map does not slide out here.
    _facilityState.ViewTimer = 0.0f;
    _zoneFocused = false;
}

void PlayerControlledUnit::Update() {
    DropVanishedInteraction();
    if (!_active) return;
    // The player's position is the default, which CheckCameraView overwrites only while a focus
    // zone exists. Both steps run during a scene too.
    if (engine::Object* follow = _followTransform.Get())
        follow->transform().SetPosition(obj_position());
    CheckCameraView();
    if (_interactionActive) return;
    JoyInputs();
    CheckWakeUp();
}

// Sets a walk target 2 units ahead that moves along with the player, so tilt changes the speed and
// not the distance. With yaw 0, stick (0, 1) gives the offset (0, 0, 2); with yaw 90 it gives (2,
// 0, 0).
void PlayerControlledUnit::JoyInputs() {
    UnitMove* move = _unit.Move.Get();
    if (!move) return;
    IJoystick* joystick = _joystick.Get();
    const glm::vec2 d = joystick ? joystick->Direction() : glm::vec2(0.0f);
    const float m = glm::length(d);
    const glm::vec2 n = m > 0.00001f ? d / m : glm::vec2(0.0f);
    const glm::vec2 ahead = WALK_AHEAD * n;
    // ahead has length 2 or 0, so this only tests for a stick at rest.
    if (glm::dot(ahead, ahead) < 1e-10f) {
        if (move->IsMoving()) move->MMStopAllMovement(true);
        return;
    }
    const FollowCameraController* camera = _camera.Get();
    const float yaw = camera ? camera->CurrentCameraRotation() : 0.0f;
    // The screen's right is the camera's local -x (the world is right-handed),
    // so the stick's x is mirrored before it is turned by the camera's yaw.
    const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 w = turn * glm::vec3(-ahead.x, 0.0f, ahead.y);
    const glm::vec3 p = move->obj_position();
    // Faces where it walks, whatever the camera's yaw.
    move->MMLookSmoothAt(p + w, TURN_SPEED);
    move->MMMoveToPosition(glm::vec3(p.x + w.x, p.y, p.z + w.z), true);
    // A tilt of 0.1 counts as 0.25, and with a hunger factor of 0.8 the speed modifier is 0.2.
    const float hunger = _playerParametersModel
                             ? _playerParametersModel->GetPlayerParamModifier(ePlayerParam::Hunger)
                             : 1.0f;
    // The walk took its first step before this: each frame walks at the previous frame's factor.
    move->MMSetMoveSpeedModifier(std::clamp(m, 0.25f, 1.0f) * hunger);
}

// Blends the follow point between the player and a point _moveOffset towards the focus zone while
// ViewTimer runs down. With 2 units and 0.5 s, 0.25 s after focus is gained k is 0.5 and the point
// is 1 unit out; at 0 s left it is 2 units out. Losing focus runs the blend the other way.
void PlayerControlledUnit::CheckCameraView() {
    engine::Object* focus = _targetFocusZone.Get();
    engine::Object* follow = _followTransform.Get();
    if (!focus || !follow) return;
    const glm::vec3 p = obj_position();
    const glm::vec3 dir = DirectionOrZero(focus->transform().position() - p);
    _facilityState.ViewTimer = std::max(0.0f, _facilityState.ViewTimer - engine::Time::deltaTime());
    const float k = _moveOffsetTime > 0.0f
                        ? std::clamp(_facilityState.ViewTimer / _moveOffsetTime, 0.0f, 1.0f)
                        : 0.0f;
    const glm::vec3 shifted = p + dir * _moveOffset;
    follow->transform().SetPosition(_zoneFocused ? glm::mix(shifted, p, k)
                                                 : glm::mix(p, shifted, k));
}

// Compares what should be shown with what is shown, so the modules are called only on a change.
void PlayerControlledUnit::CheckWakeUp() {
    if (_wakeUpView && _wakeUpZones.empty()) {
        SetWakeUpView(false);
    } else if (!_wakeUpView && !_wakeUpZones.empty()) {
        SetWakeUpView(true);
    }
}

void PlayerControlledUnit::SetWakeUpView(bool show) {
    if (UnitObjects* objects = _unit.Objects.Get()) objects->OMSetSoeaker(show);
    if (UnitAnimate* animate = _unit.Animate.Get()) {
        animate->AMSetSpeaker(show);
        animate->AMSetTopLayer(show ? 1.0f : 0.0f);
    }
    _wakeUpView = show;
}

void PlayerControlledUnit::ToggleFacilityUpgradeProgressZone(FacilityZone* zone, bool isProgress) {
    engine::Transform* focus = zone ? zone->FocusZone() : nullptr;
    _targetFocusZone = focus ? focus->object().ref() : engine::Ref<engine::Object>();
    // A repeated report may change the focus target above but must not restart the timer, or the
    // blend would begin anew each time.
    if (isProgress == _zoneFocused) return;
    _zoneFocused = isProgress;
    _facilityState.ViewTimer = _moveOffsetTime;
}

void PlayerControlledUnit::ToggleFacilityZone(FacilityZone* zone, eFacility facility,
                                              eFacilityZone zoneType, bool isInside) {
    if (_interactionActive) return;
    _facilityState.Facility = facility;
    _facilityState.ZoneType = zoneType;
    _facilityState.IsInFacility = isInside;
    _facilityState.Zone =
        zone ? engine::Ref<FacilityZone>::From(zone) : engine::Ref<FacilityZone>();
    if (zoneType != eFacilityZone::WakeUpTrigger) return;
    // The list serves as a counter: with two overlapping triggers, leaving one still leaves an
    // entry and the megaphone stays up. An exit whose entry was ignored during a scene finds the
    // list empty.
    if (isInside) {
        _wakeUpZones.push_back(eFacilityZone::WakeUpTrigger);
    } else if (!_wakeUpZones.empty()) {
        _wakeUpZones.pop_back();
    }
}

void PlayerControlledUnit::OnFacilityInteraction(IInteractionZone* zone) {
    if (_interactionActive || !zone) return;
    // For a component the Ref reveals when the zone goes; a zone of another kind is not watched
    // and has to outlive its scene.
    auto* component = dynamic_cast<engine::Component*>(zone);
    _interactionZoneIsComponent = component != nullptr;
    _interactionZone = component ? engine::Ref<engine::Component>::From(component)
                                 : engine::Ref<engine::Component>();
    engine::RoutineHandle handle = StartRoutine(InteractionRoutine(zone));
    // If the scene is already over when StartRoutine returns, InteractionRoutine has cleared its
    // state, and a finished handle must not be stored over it.
    if (handle.IsRunning()) _interactionRoutine = handle;
}

// The lines after the co_await run only when the scene reaches its end; StopController and
// DropVanishedInteraction stop the routine earlier and do this clean-up themselves.
engine::Routine PlayerControlledUnit::InteractionRoutine(IInteractionZone* zone) {
    _interactionActive = true;
    co_await zone->Interact(_unit);
    _interactionActive = false;
    _interactionRoutine.Reset();
    _interactionZone.Reset();
    RestoreAfterInteraction("finished");
}

void PlayerControlledUnit::RestoreAfterInteraction(const char* how) {
    // Whatever a scene changed on the unit is put back, however the scene ended.
    if (UnitMove* move = _unit.Move.Get()) {
        // A tween left by the scene would go on moving the transform against the stick, so it ends
        // before control returns.
        engine::Tweens::Kill(move->transform());
        if (move->IsMoving()) move->MMStopAllMovement(false);
        move->MMSetCollidersState(true);
        move->MMSetMoveSpeedModifier(1.0f);
    }
    if (UnitObjects* objects = _unit.Objects.Get()) objects->OMSetFork(false);
    if (UnitAnimate* animate = _unit.Animate.Get()) animate->AMSetState(eAnimState::Idle);
    auto* character = dynamic_cast<UnitCharacterMove*>(_unit.Move.Get());
    const bool solid = !character || (character->Character() && character->Character()->enabled());
    engine::Log::Debug("player: scene ", how, ", colliders ", solid ? "on" : "off");
}

// A zone that is not a component leaves _interactionZone empty from the start, hence the separate
// flag: without it such a scene would be dropped on the next frame.
void PlayerControlledUnit::DropVanishedInteraction() {
    // The zone's scene runs inside this brain's routine; once the zone is gone
    // (its map unloaded) the routine must not resume into it.
    if (!_interactionActive || !_interactionZoneIsComponent || _interactionZone) return;
    StopRoutine(_interactionRoutine);
    _interactionRoutine.Reset();
    _interactionActive = false;
    RestoreAfterInteraction("dropped");
}

void PlayerControlledUnit::DescribeFields(engine::FieldSet& f) {
    f.Field("FollowTransform", &PlayerControlledUnit::_followTransform)
        .Field("MoveOffset", &PlayerControlledUnit::_moveOffset)
        .Field("MoveOffsetTime", &PlayerControlledUnit::_moveOffsetTime)
        .Custom(
            "Skins", [](engine::Component& c, const nlohmann::json& j, engine::LoadContext& ctx) {
                if (!j.is_array())
                    throw engine::DataError("expected [{\"Map\": ..., \"Skin\": \"#id\"}]");
                auto& skins = static_cast<PlayerControlledUnit&>(c)._skins;
                // Sized before any entry is read: the skin references are filled in
                // once the whole file is read, at these addresses.
                skins.assign(j.size(), SkinSet{});
                for (size_t i = 0; i < j.size(); ++i) {
                    const nlohmann::json& entry = j[i];
                    if (!entry.is_object())
                        throw engine::DataError("[" + std::to_string(i) + "]: expected an object");
                    // Both keys are optional. An entry without Map stays Undefined, which
                    // OnMapLoaded does not show, but its skin is still hidden on a load.
                    if (entry.contains("Map")) engine::ReadValue(entry["Map"], skins[i].Map, ctx);
                    if (entry.contains("Skin"))
                        engine::ReadValue(entry["Skin"], skins[i].Skin, ctx);
                }
            });
}

}  // namespace game
