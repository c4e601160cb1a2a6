#pragma once

#include "engine/core/Fwd.h"
#include "engine/render/gl/detail/GlRenderTargets.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

// GPU copies of meshes and textures, keyed by their ids and refreshed when
// their versions move on. A render target's colour texture resolves to the
// target's GL texture (Targets()). Copies not used for a while are let go: ids are never
// reused, so a gone mesh's copy can only waste memory, never be drawn wrongly.
// Needs the device's GL context current for every call, the destructor included.
class GlResourceCache {
public:
    struct GpuMesh {
        unsigned int Vao = 0;
        unsigned int Vertices = 0;
        unsigned int Indices = 0;
        unsigned int ExtraUvs = 0;  // Uvs2/Uvs3 as attributes 9 and 10, when the mesh has them
        uint64_t Version = 0;
        uint64_t LastFrame = 0;
    };

    GlResourceCache() = default;
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    // The mesh's vertex array with its vertex attributes set; the instance
    // attributes (4..8) are left to the caller. The mesh must be valid.
    const GpuMesh& Mesh(const engine::Mesh& mesh);
    unsigned int Texture(const engine::Texture& texture);

    GlRenderTargets& Targets() { return _targets; }
    // The colour texture of the target being drawn into (0: none). Sampling
    // it meanwhile would read and write one picture at once, so it reads as
    // transparent black instead.
    void SetDrawingInto(unsigned int colorTexture) { _drawingInto = colorTexture; }

    // Call once per frame: counts frames for forgetting, resets Uploads().
    void NextFrame();
    uint32_t Uploads() const { return _uploads; }
    size_t MeshCount() const { return _meshes.size(); }

    // Points attributes 0..3 at a buffer of StreamVertex (the upload layout).
    static void SetVertexLayout(unsigned int buffer);

private:
    struct GpuTexture {
        unsigned int Id = 0;
        uint64_t Version = 0;
        uint64_t LastFrame = 0;
    };
    void Forget();
    void UploadExtraUvs(const engine::Mesh& mesh, GpuMesh& gpu);

    std::unordered_map<uint64_t, GpuMesh> _meshes;
    std::unordered_map<uint64_t, GpuTexture> _textures;
    GlRenderTargets _targets;
    unsigned int _drawingInto = 0;
    uint64_t _frame = 0;
    uint32_t _uploads = 0;
};

}  // namespace engine
