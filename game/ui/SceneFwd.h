#pragma once

// Forward declarations of the scene layer's types that headers of several of
// its folders name by pointer or reference only.

namespace game {

class AnalyticsManager;
class FacilityZone;
class FollowCameraController;
class IInteractionZone;
class IJoystick;
class UIParticleEmitter;
class UiOverlayScreenController;
class Unit;
class WindowsService;

}  // namespace game
