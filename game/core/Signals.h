/*
 * Declares the game's signals as separate classes, so the type itself tells one event from another
 * and the template argument states what it carries, if anything.
 */
#pragma once

#include "engine/inject/Signal.h"
#include "game/core/Enums.h"
#include "game/core/SceneIds.h"

namespace game {

class LoaderContextStartSignal : public engine::Signal<> {};
class GameContextStartSignal : public engine::Signal<> {};
// This and the two scene-load signals share one payload type but stay unrelated types, so one
// cannot be passed where another is expected.
class RequestStaticSceneChangeSignal : public engine::Signal<Scenes::Static> {};
class SceneLoadStartSignal : public engine::Signal<Scenes::Static> {};
class SceneLoadFinishSignal : public engine::Signal<Scenes::Static> {};
class MapLoadedSignal : public engine::Signal<eMap> {};
class PlayerEnterenNewMapButtonSignal : public engine::Signal<> {};
class PlayerLevelUpSignal : public engine::Signal<> {};
class LoadNextMapSignal : public engine::Signal<> {};
class PlayerFollowResetSignal : public engine::Signal<> {};
class BackButtonPressedSignal : public engine::Signal<> {};

}  // namespace game
