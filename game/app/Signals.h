#pragma once

#include "engine/inject/Signal.h"
#include "game/app/SceneIds.h"
#include "game/model/Enums.h"

#include <glm/vec3.hpp>

namespace game {

// Payload of FacilityProcessingFinished: which facility, and where the
// income effect starts.
struct FacilityProcessingArgs {
    eFacility Type = eFacility::Undefined;
    glm::vec3 Origin{0.0f};
};

// Payload of FacilityUpgradeFinished: the experience reward and where the
// experience coins fly from.
struct FacilityUpgradeArgs {
    double XP = 0;
    glm::vec3 Origin{0.0f};
};

class LoaderContextStartSignal : public engine::Signal<> {};
class GameContextStartSignal : public engine::Signal<> {};
class RequestStaticSceneChangeSignal : public engine::Signal<Scenes::Static> {};
class SceneLoadStartSignal : public engine::Signal<Scenes::Static> {};
class SceneLoadFinishSignal : public engine::Signal<Scenes::Static> {};
class FacilityProcessingFinished : public engine::Signal<FacilityProcessingArgs> {};
class FacilityUpgradeFinished : public engine::Signal<FacilityUpgradeArgs> {};
class MapLoadedSignal : public engine::Signal<eMap> {};
class PlayerEnterenNewMapButtonSignal : public engine::Signal<> {};
class PlayerLevelUpSignal : public engine::Signal<> {};
class LoadNextMapSignal : public engine::Signal<> {};
class PlayerFollowResetSignal : public engine::Signal<> {};
class BackButtonPressedSignal : public engine::Signal<> {};

}  // namespace game
