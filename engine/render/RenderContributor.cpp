/*
 * Registers the component with RenderSystem while enabled; subclasses overriding either hook must
 * call it.
 */
#include "engine/render/RenderContributor.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void RenderContributor::OnEnable() {
    RenderSystem::Register(this);
}
void RenderContributor::OnDisable() {
    RenderSystem::Unregister(this);
}

}  // namespace engine
