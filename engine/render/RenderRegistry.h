#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class World;
class Camera;
class CameraComponent;
class IRenderContributor;
class MeshRenderer;
class Fadeable;

// The renderers, contributors and cameras of one World, kept by the components
// themselves while they are enabled (a World without a renderer keeps them
// too). It goes with its World, so the next World starts with none.
class RenderRegistry {
public:
    // When a contributor is asked, by stage, then in the order it was added.
    enum class Stage : int32_t {
        Scene = 0,    // the components of the scenes
        Overlay = 1,  // the UI, drawn over whatever the scene added
    };

    // The World's registry, made on first use.
    static RenderRegistry& Of(World& world);

    void Add(MeshRenderer* renderer);
    void Remove(MeshRenderer* renderer);
    const std::vector<MeshRenderer*>& renderers() const { return _renderers; }
    // Bumped whenever a static renderer comes, goes or changes, so merged
    // meshes are rebuilt.
    uint64_t staticVersion() const { return _staticVersion; }
    // A static renderer's mesh or colour changed.
    void MarkStaticChanged() { ++_staticVersion; }
    // Bumped whenever any renderer comes or goes.
    uint64_t version() const { return _version; }

    // The scenery that may turn see-through, in the order enabled.
    void Add(Fadeable* fadeable);
    void Remove(Fadeable* fadeable);
    const std::vector<Fadeable*>& fadeables() const { return _fadeables; }

    struct Contributor {
        IRenderContributor* contributor;
        Stage stage;
    };
    void Add(IRenderContributor* contributor, Stage stage = Stage::Scene);
    void Remove(IRenderContributor* contributor);
    // Stage by stage, each in the order added.
    const std::vector<Contributor>& contributors() const { return _contributors; }

    void Add(CameraComponent* camera);
    void Remove(CameraComponent* camera);
    // The first enabled camera, or nullptr.
    CameraComponent* mainCamera() const { return _cameras.empty() ? nullptr : _cameras.front(); }

    // The camera the last frame was drawn through (world-space canvases
    // project through it); the renderer keeps it and clears it when it goes.
    const Camera* viewCamera() const { return _viewCamera; }
    void SetViewCamera(const Camera* camera) { _viewCamera = camera; }

private:
    std::vector<MeshRenderer*> _renderers;
    std::vector<Fadeable*> _fadeables;
    std::vector<Contributor> _contributors;  // sorted by stage, stable
    std::vector<CameraComponent*> _cameras;
    uint64_t _staticVersion = 0;
    uint64_t _version = 0;
    const Camera* _viewCamera = nullptr;
};

}  // namespace engine
