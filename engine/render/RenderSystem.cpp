#include "engine/render/RenderSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Fadeable.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContributor.h"
#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace engine {

namespace {
// Static, lit, opaque renderers of a map scene go into its merged mesh. The
// merged mesh has one plain material, so textured ones and custom shaders stay out.
bool IsMerged(const MeshRenderer& r) {
    const Material* m = r.material();
    const Scene* scene = r.object().scene();
    return r.isStatic && m && m->Shader == ShaderKind::Lit && !m->IsTransparent() &&
           !m->MainTexture && m->CustomShader.empty() && scene && !scene->persistent();
}

// Ground cells of the merged scenery, in metres: a few cells fill the follow
// camera's view, so most of a map is culled while the draws stay few. On the
// busy street, 6 m sends fewer hidden triangles than 8 m for a few more draws,
// and the frame comes out about 7 % quicker; the other maps do not tell.
constexpr float kStaticCellSize = 6.0f;

RenderRegistry& RegistryOf(const Component& c) {
    return RenderRegistry::Of(c.object().world());
}
}  // namespace

void RenderSystem::Register(MeshRenderer* r) {
    RegistryOf(*r).Add(r);
}
void RenderSystem::Unregister(MeshRenderer* r) {
    RegistryOf(*r).Remove(r);
}
void RenderSystem::Register(RenderContributor* c) {
    RegistryOf(*c).Add(c);
}
void RenderSystem::Unregister(RenderContributor* c) {
    RegistryOf(*c).Remove(c);
}
void RenderSystem::Register(CameraComponent* c) {
    RegistryOf(*c).Add(c);
}
void RenderSystem::Unregister(CameraComponent* c) {
    RegistryOf(*c).Remove(c);
}

CameraComponent* RenderSystem::MainCamera() {
    World* world = World::CurrentOrNull();
    const RenderRegistry* registry = world ? world->TryService<RenderRegistry>() : nullptr;
    return registry ? registry->mainCamera() : nullptr;
}

RenderSystem& RenderSystem::Install(World& world, std::unique_ptr<IRenderDevice> device) {
    return world.Own(std::unique_ptr<RenderSystem>(new RenderSystem(world, std::move(device))));
}

RenderSystem* RenderSystem::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->TryService<RenderSystem>() : nullptr;
}

RenderSystem::RenderSystem(World& world, std::unique_ptr<IRenderDevice> device)
    : _world(world), _device(std::move(device)) {
    _fadedStaticMaterial.Blend = BlendMode::Alpha;
    _hook = world.AddHook(Phase::Render, [this] { RenderNow(); });
}

RenderSystem::~RenderSystem() {
    // The registry may have gone first, when it was made after this.
    if (RenderRegistry* registry = _world.TryService<RenderRegistry>();
        registry && registry->viewCamera() == &_frame.ViewCamera) {
        registry->SetViewCamera(nullptr);
    }
    _world.RemoveHook(_hook);
}

void RenderSystem::BuildStatic(Scene* scene, Batch& batch) {
    std::vector<MeshPart> parts;
    // In the order first met, so the groups come out the same every run.
    std::vector<std::pair<Fadeable*, std::vector<MeshPart>>> groups;
    batch.count = 0;
    for (MeshRenderer* r : RenderRegistry::Of(_world).renderers()) {
        if (!IsMerged(*r) || r->object().scene() != scene || !r->object().activeInHierarchy())
            continue;
        const Mesh* m = r->mesh();
        if (!m) continue;
        ++batch.count;
        const MeshPart part{m, r->ModelMatrix(), r->color};
        Fadeable* f = Fadeable::Of(*r);
        if (!f) {
            parts.push_back(part);
            continue;
        }
        auto it =
            std::find_if(groups.begin(), groups.end(), [f](const auto& g) { return g.first == f; });
        if (it == groups.end()) it = groups.insert(groups.end(), {f, {}});
        it->second.push_back(part);
    }
    batch.cells.clear();
    for (Mesh& cell : MeshBuilder::MergeByCell(parts, kStaticCellSize)) {
        MeshBuilder::DropGroundUndersides(cell);
        // Merged materials have no texture, so the cells keep no texture
        // coordinates: the cells are the biggest meshes kept in memory.
        cell.Uvs.clear();
        cell.Uvs.shrink_to_fit();
        if (cell.TriangleCount()) batch.cells.push_back(std::make_shared<Mesh>(std::move(cell)));
    }
    batch.groups.clear();
    for (auto& [fadeable, groupParts] : groups) {
        Mesh merged = MeshBuilder::Merge(groupParts);
        MeshBuilder::DropGroundUndersides(merged);
        merged.Uvs.clear();
        merged.Uvs.shrink_to_fit();
        if (merged.TriangleCount())
            batch.groups.push_back({fadeable, std::make_shared<Mesh>(std::move(merged))});
    }
}

const Material* RenderSystem::FadedMaterial(const Material* material) {
    std::unique_ptr<Material>& faded = _faded[material];
    if (!faded) faded = std::make_unique<Material>();
    *faded = *material;
    if (!faded->IsTransparent()) faded->Blend = BlendMode::Alpha;
    return faded.get();
}

void RenderSystem::CollectLoose() {
    _loose.clear();
    const RenderRegistry& registry = RenderRegistry::Of(_world);
    const bool anyFadeable = !registry.fadeables().empty();
    for (MeshRenderer* r : registry.renderers()) {
        if (r->shadowRadius > 0 || !IsMerged(*r))
            _loose.push_back({r, anyFadeable ? Fadeable::Of(*r) : nullptr});
    }
}

void RenderSystem::AddPass(RenderPass* pass) {
    if (pass && std::find(_passes.begin(), _passes.end(), pass) == _passes.end())
        _passes.push_back(pass);
}

void RenderSystem::RemovePass(RenderPass* pass) {
    _passes.erase(std::remove(_passes.begin(), _passes.end(), pass), _passes.end());
}

void RenderSystem::RunPasses(RenderPassEvent event) {
    // A copy: a pass may remove itself (or another) while running.
    const std::vector<RenderPass*> passes = _passes;
    for (RenderPass* pass : passes) {
        if (pass->Event == event &&
            std::find(_passes.begin(), _passes.end(), pass) != _passes.end()) {
            pass->Execute(_frame, *_device, _globals);
        }
    }
}

void RenderSystem::RenderNow() {
    _frame.Clear();
    _frame.Globals = &_globals;
    glm::vec2 screen = Input::screenSize();
    CameraComponent* cam = MainCamera();
    if (cam) {
        _frame.ViewCamera = cam->camera();
        _frame.ClearColor = cam->clearColor;
    }
    _frame.ViewCamera.Viewport = glm::ivec2(screen);
    RenderRegistry& registry = RenderRegistry::Of(_world);
    registry.SetViewCamera(&_frame.ViewCamera);

    if (_staticVersion != registry.staticVersion()) {
        _static.clear();
        _staticVersion = registry.staticVersion();
    }
    for (Scene* scene : _world.scenes().loadedScenes()) {
        auto it = _static.find(scene);
        if (it == _static.end()) {
            it = _static.emplace(scene, Batch{}).first;
            BuildStatic(scene, it->second);
        }
        for (const auto& cell : it->second.cells)
            _frame.Draw(*cell, &_staticMaterial, glm::mat4(1.0f));
        for (const Group& g : it->second.groups) {
            const glm::vec4& tint = g.fadeable->color;
            if (tint.w <= 0.0f) continue;
            _frame.Draw(*g.mesh, g.fadeable->Faded() ? &_fadedStaticMaterial : &_staticMaterial,
                        glm::mat4(1.0f), 0, tint);
        }
    }
    // Merged renderers are drawn by their cells; only the others (and the
    // shadows) are walked each frame.
    // Both only grow, so their sum changes whenever either does.
    if (const uint64_t version = registry.version() + registry.staticVersion();
        _looseVersion != version) {
        CollectLoose();
        _looseVersion = version;
    }
    for (const Loose& loose : _loose) {
        MeshRenderer* r = loose.renderer;
        if (!r->object().activeInHierarchy()) continue;
        if (r->shadowRadius > 0) {
            glm::vec3 p = r->transform().position();
            _frame.DrawShadow(glm::vec3(p.x, 0.01f, p.z),
                              r->shadowRadius * r->transform().lossyScale().x);
        }
        if (IsMerged(*r)) continue;
        const Mesh* m = r->mesh();
        if (!m) continue;
        if (loose.fadeable && loose.fadeable->Faded()) {
            if (loose.fadeable->color.w > 0.0f)
                _frame.Draw(*m, FadedMaterial(r->material()), r->ModelMatrix(), r->object().layer(),
                            loose.fadeable->color);
        } else {
            glm::vec4 tint;
            const Material* material = r->BatchMaterial(tint);
            _frame.Draw(*m, material, r->ModelMatrix(), r->object().layer(), tint);
        }
    }
    for (const RenderRegistry::Contributor& c : registry.contributors())
        c.contributor->Contribute(_frame);
    RunPasses(RenderPassEvent::BeforeRendering);
    _device->Render(_frame);
    RunPasses(RenderPassEvent::AfterRendering);
    _targets.NextFrame();
    auto after = std::move(_afterRender);
    _afterRender.clear();
    for (auto& fn : after) fn();
}

}  // namespace engine
