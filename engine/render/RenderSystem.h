#pragma once

#include "engine/core/Fwd.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTargetPool.h"
#include "engine/render/ShaderGlobals.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Fadeable;
class RenderContributor;

// Builds the frame from the scene every render phase and hands it to the
// device: the main camera, static geometry merged per ground cell of each
// scene (so the planner culls the cells out of view) and per Fadeable (drawn
// blended while faded), the other mesh renderers, then the contributors' draws
// (the scene's, then the UI overlay).
// What it draws comes from its World's RenderRegistry.
class RenderSystem {
public:
    static RenderSystem& Install(World& world, std::unique_ptr<IRenderDevice> device);
    // The current World's, or nullptr.
    static RenderSystem* Current();
    ~RenderSystem();

    // Builds and draws one frame now (the render phase calls this).
    void RenderNow();
    const RenderFrame& lastFrame() const { return _frame; }
    IRenderDevice& device() { return *_device; }
    // Runs right after the next frame is drawn, before it is shown.
    void AfterNextRender(std::function<void()> fn) { _afterRender.push_back(std::move(fn)); }

    // What custom shaders read when their material lacks a value; every frame
    // gets it, values stay for the run until changed.
    ShaderGlobals& globals() { return _globals; }
    // Temporary render targets; NextFrame is counted once per RenderNow.
    RenderTargetPool& targets() { return _targets; }
    // Extra passes run in every RenderNow around the drawing of the camera's
    // frame, in the order added. The caller keeps the pass and removes it
    // before it goes. A pass run after the frame leaves its own counts in
    // device().Stats().
    void AddPass(RenderPass* pass);
    void RemovePass(RenderPass* pass);

    // Registries kept by the components themselves, in their World's
    // RenderRegistry; MainCamera is the current World's.
    static void Register(MeshRenderer* r);
    static void Unregister(MeshRenderer* r);
    static void Register(RenderContributor* c);
    static void Unregister(RenderContributor* c);
    static void Register(CameraComponent* c);
    static void Unregister(CameraComponent* c);
    static CameraComponent* MainCamera();

private:
    explicit RenderSystem(World& world, std::unique_ptr<IRenderDevice> device);
    // The merged static meshes of one scene: one per ground cell, and one per
    // Fadeable apart from the cells.
    struct Group {
        Fadeable* fadeable;
        std::shared_ptr<Mesh> mesh;
    };
    struct Batch {
        std::vector<std::shared_ptr<Mesh>> cells;
        std::vector<Group> groups;
        size_t count = 0;
    };
    struct Loose {
        MeshRenderer* renderer;
        Fadeable* fadeable;  // nullptr: never fades
    };
    // A blended copy of `material`, refreshed at each call.
    const Material* FadedMaterial(const Material* material);
    void BuildStatic(Scene* scene, Batch& batch);
    void CollectLoose();
    void RunPasses(RenderPassEvent event);
    World& _world;
    std::unique_ptr<IRenderDevice> _device;
    RenderFrame _frame;
    int64_t _hook = 0;
    std::unordered_map<const Scene*, Batch> _static;
    uint64_t _staticVersion = ~0ull;
    Material _staticMaterial{ShaderKind::Lit};
    Material _fadedStaticMaterial{ShaderKind::Lit};
    std::unordered_map<const Material*, std::unique_ptr<Material>> _faded;
    // The renderers drawn one by one or casting a shadow, kept until the
    // registry's renderers change.
    std::vector<Loose> _loose;
    uint64_t _looseVersion = ~0ull;
    std::vector<std::function<void()>> _afterRender;
    ShaderGlobals _globals;
    RenderTargetPool _targets;
    std::vector<RenderPass*> _passes;
};

}  // namespace engine
