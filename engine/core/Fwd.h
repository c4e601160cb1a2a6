#pragma once

// Forward declarations of the engine types that headers across the modules
// name by pointer or reference only. Include this instead of repeating them;
// include the type's own header where its definition is needed.

namespace engine {

// core
class Component;
class Object;
class Scene;
class Transform;
class World;

// data
class FieldRegistry;
class FieldSet;
class JsonRead;
struct LoadContext;

// inject
class Injector;

// anim
class Animator;

// physics
class CapsuleCollider;
class CharacterController;
class Collider;
class Rigidbody;

// platform
class AnalyticsSink;
class IUrlOpener;

// render
class Camera;
class CameraComponent;
class IRenderDevice;
class Material;
class Mesh;
class MeshRenderer;
class RenderFrame;
class RenderTarget;
class ShaderGlobals;
class Texture;

// store
class ISettingsStore;

// ui
class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class UIButton;
class UIImage;
class UILabel;

}  // namespace engine
