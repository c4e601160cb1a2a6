#pragma once

// Forward declarations of the core layer's types that headers name by pointer
// or reference only: the shared services and every signal of Signals.h.

namespace game {

class CoroutineProviderService;
class GameSceneManager;
class UIProgressBar;

class BackButtonPressedSignal;
class GameContextStartSignal;
class LoadNextMapSignal;
class LoaderContextStartSignal;
class MapLoadedSignal;
class PlayerEnterenNewMapButtonSignal;
class PlayerFollowResetSignal;
class PlayerLevelUpSignal;
class RequestStaticSceneChangeSignal;
class SceneLoadFinishSignal;
class SceneLoadStartSignal;

}  // namespace game
