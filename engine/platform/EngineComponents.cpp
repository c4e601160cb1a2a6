/*
 * Ties each engine component class to the name that scene and template files use for it, by adding
 * them one after another to the registry the caller passes in.
 */
#include "engine/platform/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterPoser.h"
#include "engine/data/FieldRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WallChain.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Fadeable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The strings are what the files contain, so changing one breaks the files that use it, while a
// class can be renamed freely if its string stays. A new engine component needs its own line here.
void RegisterEngineComponents(FieldRegistry& registry) {
    registry.Add<Animator>("Animator");
    registry.Add<BoxCollider>("BoxCollider");
    // The name can differ from the class: UIButton is "Button" in files, just as CameraComponent
    // is "Camera".
    registry.Add<UIButton>("Button");
    registry.Add<CameraComponent>("Camera");
    registry.Add<Canvas>("Canvas");
    registry.Add<CanvasGroup>("CanvasGroup");
    registry.Add<CapsuleCollider>("CapsuleCollider");
    registry.Add<CharacterController>("CharacterController");
    registry.Add<CharacterPoser>("CharacterPoser");
    registry.Add<CircleCollider>("CircleCollider");
    registry.Add<Fadeable>("Fadeable");
    registry.Add<UIImage>("Image");
    registry.Add<UILabel>("Label");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<RectTransform>("RectTransform");
    registry.Add<Rigidbody>("Rigidbody");
    registry.Add<WallChain>("WallChain");
}

}  // namespace engine
