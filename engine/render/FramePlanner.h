#pragma once

#include "engine/render/FramePlan.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OverlayBuilder.h"
#include "engine/render/RenderFrame.h"

#include <memory>
#include <unordered_map>

namespace engine {

// Turns a RenderFrame into draw calls. Items sharing a mesh and a material are
// drawn as one instanced call; instanced draws and particle emitters are one
// call each; shadows, ground shapes, each line material and each run of the
// overlay that shares a texture and a font are one call each. Items outside the
// camera's view or layers are culled; broken meshes are skipped with an error
// logged once per mesh version.
class FramePlanner {
public:
    FramePlanner();

    void Build(const RenderFrame& frame, FramePlan& plan);

    // Checked once per mesh version; false for meshes without triangles.
    bool Drawable(const Mesh& mesh);

    const Material& DefaultLit() const { return _lit; }

private:
    struct MeshCheck {
        uint64_t Version = 0;
        bool Ok = false;
        uint64_t LastFrame = 0;
    };

    void PlanItems(const RenderFrame& frame, FramePlan& plan);
    void PlanInstanced(const RenderFrame& frame, FramePlan& plan);
    void PlanParticles(const RenderFrame& frame, FramePlan& plan);
    void PlanGround(const RenderFrame& frame, FramePlan& plan);
    void PlanLines(const RenderFrame& frame, FramePlan& plan);
    void PlanTransparent(FramePlan& plan);

    static PlannedDraw FromMaterial(const Material& material, DrawPass pass);
    static PlannedDraw MeshDraw(const Mesh& mesh, const Material& material, DrawPass pass,
                                uint32_t firstInstance, uint32_t count);
    static PlannedDraw StreamDraw(const Material& material, DrawPass pass, uint32_t firstIndex,
                                  uint32_t count);

    Material _lit{ShaderKind::Lit};
    Material _line;
    Material _particle;
    Material _shadow;
    Material _shape;
    Mesh _billboard;
    OverlayBuilder _overlay;
    std::unordered_map<uint64_t, MeshCheck> _checked;
    uint64_t _frame = 0;

    // Draws wait here until all are known: opaque ones then go near to far,
    // blended ones far to near.
    struct Pending {
        float Depth;
        PlannedDraw Draw;
    };
    std::vector<Pending> _opaque;
    std::vector<Pending> _pending;
    struct Keyed {
        const Material* material;
        uint64_t mesh;
        const DrawItem* item;
    };
    std::vector<Keyed> _keyed;
};

}  // namespace engine
