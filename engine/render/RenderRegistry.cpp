/*
 * Keeps lists of plain pointers to what a World can draw, and counts changes so that RenderSystem
 * rebuilds its merged meshes and its list of loose renderers only when a count has moved. Nothing
 * here owns the objects or looks for duplicates.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

namespace {
template <class T>
void Erase(std::vector<T*>& v, T* x) {
    // Takes out each copy of x and keeps the others in order, so the next camera added becomes the
    // main one.
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

RenderRegistry& RenderRegistry::Of(World& world) {
    return world.Service<RenderRegistry>();
}

void RenderRegistry::Add(MeshRenderer* renderer) {
    _renderers.push_back(renderer);
    ++_version;
    if (renderer->isStatic) ++_staticVersion;
}

void RenderRegistry::Remove(MeshRenderer* renderer) {
    Erase(_renderers, renderer);
    ++_version;
    // Reads the renderer, so it must still be alive when it is removed.
    if (renderer->isStatic) ++_staticVersion;
}

void RenderRegistry::Add(Fadeable* fadeable) {
    _fadeables.push_back(fadeable);
}

void RenderRegistry::Remove(Fadeable* fadeable) {
    Erase(_fadeables, fadeable);
}

void RenderRegistry::Add(IRenderContributor* contributor, Stage stage) {
    // Finds the first entry of a later stage, so equals keep their order: with stages 0, 0, 1, a
    // new 0 goes in at index 2.
    auto after = std::upper_bound(_contributors.begin(), _contributors.end(), stage,
                                  [](Stage s, const Contributor& c) { return s < c.stage; });
    _contributors.insert(after, {contributor, stage});
}

void RenderRegistry::Remove(IRenderContributor* contributor) {
    std::erase_if(_contributors,
                  [&](const Contributor& c) { return c.contributor == contributor; });
}

void RenderRegistry::Add(CameraComponent* camera) {
    _cameras.push_back(camera);
}
void RenderRegistry::Remove(CameraComponent* camera) {
    Erase(_cameras, camera);
}

}  // namespace engine
