#pragma once

#include "game/core/CoreFwd.h"
#include "game/core/Enums.h"
#include "game/model/ModelFwd.h"
#include "game/ui/SceneFwd.h"
#include "game/units/AUnitBrain.h"
#include "game/units/PlayerFacilityState.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace game {

// The brain of the player's unit. Every frame it walks the unit where the
// stick points, relative to the camera, at MoveSpeed x clamp(tilt, 0.25, 1) x
// the hunger factor; keeps the camera's follow point on the player, shifted
// towards the facility the player pays into; shows the megaphone while the
// player stands in a manager's wake-up trigger; and hands the unit to an
// interaction zone for the length of its scene (stick and zone reports are
// ignored meanwhile). On every map load it puts the player on the map's spawn
// point, shows that map's skin and, on the first visit of the flats or the
// mansion, gives the camera an overview shot until PlayerFollowResetSignal.
//
// File fields: "Skins" ([{"Map": eMap, "Skin": "#id"}]), "FollowTransform"
// ("#id"; detached from the player at start), "MoveOffset" (2, world units),
// "MoveOffsetTime" (0.5 s).
class PlayerControlledUnit : public AUnitBrain {
public:
    struct SkinSet {
        eMap Map = eMap::Undefined;
        engine::Ref<engine::Object> Skin;
    };

    static constexpr float TURN_SPEED = 10.0f;
    static constexpr float WALK_AHEAD = 2.0f;
    static constexpr float FOLLOW_TIME = 0.15f;

    bool IsInInteraction() const override { return _interactionActive; }
    void StartController(const UnitModules& unit) override;
    void StopController() override;
    void ToggleFacilityZone(FacilityZone* zone, eFacility facility, eFacilityZone zoneType,
                            bool isInside) override;
    void ToggleFacilityUpgradeProgressZone(FacilityZone* zone, bool isProgress) override;
    void OnFacilityInteraction(IInteractionZone* zone) override;

    bool IsActive() const { return _active; }
    const PlayerFacilityState& FacilityState() const { return _facilityState; }
    size_t WakeUpZoneCount() const { return _wakeUpZones.size(); }
    bool IsWakeUpViewShown() const { return _wakeUpView; }
    bool IsZoneFocused() const { return _zoneFocused; }
    engine::Object* FollowTransform() const { return _followTransform.Get(); }
    // The camera's overview object of a first visit, until the follow is reset.
    engine::Object* OverviewTarget() const { return _overviewTarget.Get(); }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void CameraFollow();
    void OnMapLoaded(eMap map);
    bool IsFirstSpawn(eMap map) const;
    void JoyInputs();
    void CheckCameraView();
    void CheckWakeUp();
    void SetWakeUpView(bool show);
    void DropVanishedInteraction();
    // Colliders on, normal speed, no turn under way, idle and empty-handed.
    // `how` names the way the scene ended, for the debug log.
    void RestoreAfterInteraction(const char* how);
    engine::Routine InteractionRoutine(IInteractionZone* zone);

    engine::Ref<IJoystick> _joystick;
    engine::Ref<FollowCameraController> _camera;
    std::shared_ptr<MapsModel> _mapsModel;
    std::shared_ptr<PlayerParametersModel> _playerParametersModel;
    std::shared_ptr<TutorialModel> _tutorialModel;
    std::shared_ptr<MapLoadedSignal> _mapLoadedSignal;
    std::shared_ptr<PlayerFollowResetSignal> _playerFollowResetSignal;

    std::vector<SkinSet> _skins;
    engine::Ref<engine::Object> _followTransform;
    float _moveOffset = 2.0f;
    float _moveOffsetTime = 0.5f;

    bool _active = false;
    bool _interactionActive = false;
    engine::RoutineHandle _interactionRoutine;
    // Set when the interaction zone is a scene component, which may go mid-scene.
    bool _interactionZoneIsComponent = false;
    engine::Ref<engine::Component> _interactionZone;
    bool _zoneFocused = false;
    engine::Ref<engine::Object> _targetFocusZone;
    PlayerFacilityState _facilityState;
    std::vector<eFacilityZone> _wakeUpZones;
    bool _wakeUpView = false;
    engine::Ref<engine::Object> _overviewTarget;
    // The signals this brain listens to, kept so it can always unsubscribe.
    std::shared_ptr<MapLoadedSignal> _subscribedMapLoaded;
    std::shared_ptr<PlayerFollowResetSignal> _subscribedFollowReset;
};

}  // namespace game
