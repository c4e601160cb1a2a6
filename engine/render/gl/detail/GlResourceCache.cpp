/*
 * Keeps GL copies of meshes and textures in step with the engine's objects, found by id and
 * compared by version. Mesh and Texture stamp the entry with the current frame and return at once
 * when the version matches; otherwise they upload the whole object again and count it in _uploads.
 * An upload leaves its vertex array or texture bound, and the count lets a caller notice that.
 * NextFrame resets the count, sweeps the render targets and, on every 600th frame, drops entries
 * that have long gone unused.
 */
#include "engine/render/gl/detail/GlResourceCache.h"

#include "engine/render/Color.h"
#include "engine/render/FramePlan.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/detail/GlApi.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {
constexpr uint64_t kForgetAfterFrames = 600;

// While a buffer is bound to GL_ARRAY_BUFFER, glVertexAttribPointer takes its pointer argument as
// a byte offset into that buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

GlResourceCache::~GlResourceCache() {
    for (auto& [id, m] : _meshes) {
        glDeleteVertexArrays(1, &m.Vao);
        glDeleteBuffers(1, &m.Vertices);
        glDeleteBuffers(1, &m.Indices);
        if (m.ExtraUvs) glDeleteBuffers(1, &m.ExtraUvs);
    }
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t.Id);
}

// Attributes 0 to 3 match the locations in the scene vertex shader. The vertex array to fill must
// already be bound, and each pointer call records the buffer bound at that moment.
void GlResourceCache::SetVertexLayout(unsigned int buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(StreamVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(StreamVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(StreamVertex, Normal)));
    glEnableVertexAttribArray(2);
    // Four bytes, normalised: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(StreamVertex, Color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(StreamVertex, Uv)));
}

const GlResourceCache::GpuMesh& GlResourceCache::Mesh(const engine::Mesh& mesh) {
    GpuMesh& gpu = _meshes[mesh.Id()];
    gpu.LastFrame = _frame;
    if (gpu.Version == mesh.Version()) return gpu;
    if (!gpu.Vao) {
        glGenVertexArrays(1, &gpu.Vao);
        glGenBuffers(1, &gpu.Vertices);
        glGenBuffers(1, &gpu.Indices);
        glBindVertexArray(gpu.Vao);
        SetVertexLayout(gpu.Vertices);
        // The index buffer binding is part of the vertex array. Binding the array again for a
        // later upload brings it back, so the index glBufferData below reaches this mesh's buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Indices);
    } else {
        glBindVertexArray(gpu.Vao);
    }
    // VertexCount sizes the copy, so a stream that is not empty needs at least that many entries.
    // An empty one leaves the StreamVertex default in place.
    std::vector<StreamVertex> vertices(mesh.VertexCount());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].Position = mesh.Positions[i];
        if (!mesh.Normals.empty()) vertices[i].Normal = mesh.Normals[i];
        if (!mesh.Colors.empty()) vertices[i].Color = Color::Pack(mesh.Colors[i]);
        if (!mesh.Uvs.empty()) vertices[i].Uv = mesh.Uvs[i];
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(StreamVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    UploadExtraUvs(mesh, gpu);
    gpu.Version = mesh.Version();
    ++_uploads;
    return gpu;
}

// Few meshes have them, so they live in a buffer of their own and the common
// vertex stays small. The mesh's vertex array must be bound.
void GlResourceCache::UploadExtraUvs(const engine::Mesh& mesh, GpuMesh& gpu) {
    if (mesh.Uvs2.empty() && mesh.Uvs3.empty()) {
        if (gpu.ExtraUvs) {
            // The mesh had extra uvs and has lost them. The attributes are turned off along with
            // their buffer, so later draws do not try to fetch from it.
            glDisableVertexAttribArray(9);
            glDisableVertexAttribArray(10);
            glDeleteBuffers(1, &gpu.ExtraUvs);
            gpu.ExtraUvs = 0;
        }
        return;
    }
    std::vector<glm::vec4> uvs(mesh.VertexCount());
    for (size_t i = 0; i < uvs.size(); ++i) {
        const glm::vec2 second = mesh.Uvs2.empty() ? glm::vec2(0.0f) : mesh.Uvs2[i];
        const glm::vec2 third = mesh.Uvs3.empty() ? glm::vec2(0.0f) : mesh.Uvs3[i];
        // Both sets share one vec4: the second in xy at byte 0, the third in zw at byte 8.
        uvs[i] = glm::vec4(second, third);
    }
    if (!gpu.ExtraUvs) glGenBuffers(1, &gpu.ExtraUvs);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.ExtraUvs);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uvs.size() * sizeof(glm::vec4)),
                 uvs.data(), GL_STATIC_DRAW);
    // The per-copy matrix takes locations 4 to 7 and the per-copy colour 8, so the extra uvs start
    // at 9.
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), Offset(0));
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), Offset(sizeof(glm::vec2)));
}

unsigned int GlResourceCache::Texture(const engine::Texture& texture) {
    if (texture.IsRenderTarget()) {
        const unsigned int id = _targets.ColorTexture(texture);
        // Sampling the texture that is being drawn into is a feedback loop with undefined results
        // in GL, so the blank texture takes its place.
        return id == _drawingInto ? _targets.Blank() : id;
    }
    GpuTexture& gpu = _textures[texture.Id()];
    gpu.LastFrame = _frame;
    // Filter, Wrap and Mipmaps are applied only in the upload below, so a change to them shows
    // once the version differs.
    if (gpu.Version == texture.Version()) return gpu.Id;
    if (!gpu.Id) glGenTextures(1, &gpu.Id);
    glBindTexture(GL_TEXTURE_2D, gpu.Id);
    const Image& pixels = texture.Pixels();
    const uint32_t magenta = 0xFFFF00FFu;
    bool empty = false;
    if (texture.IsAlphaOnly()) {
        // One channel, red: the text shader reads its distance from there.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, texture.Alpha().data());
        // Rows of single bytes need alignment 1: at width 5, an alignment of 4 would have GL step
        // 8 bytes per row. GL's default is put back for uploads that do not set it.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    } else {
        // An empty texture shows as magenta rather than reading nothing.
        empty = pixels.Empty();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, empty ? 1 : pixels.Width(),
                     empty ? 1 : pixels.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     empty ? static_cast<const void*>(&magenta) : pixels.Bytes().data());
    }
    const bool nearest = texture.Filter == TextureFilter::Nearest;
    // Mipmaps are built from level 0, so this comes after the upload; the single magenta pixel
    // needs none.
    const bool mips = texture.Mipmaps && !empty;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    // The filter has to agree with the levels present: a mipmap filter on a texture with missing
    // levels makes it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mips ? (nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                         : (nearest ? GL_NEAREST : GL_LINEAR));
    const GLint wrap = texture.Wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.Version = texture.Version();
    ++_uploads;
    return gpu.Id;
}

void GlResourceCache::NextFrame() {
    ++_frame;
    _uploads = 0;
    _targets.Sweep();
    if (_frame % kForgetAfterFrames == 0) Forget();
}

// Runs when the frame count is a multiple of 600, so an entry goes after 601 to 1200 idle frames.
// One last used in frame 599 is dropped at 1200, as 601 > 600; one last used in frame 600 stays at
// 1200, as 600 > 600 is false, and goes at 1800. An object used again after that starts over with
// a new entry.
void GlResourceCache::Forget() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (_frame - it->second.LastFrame > kForgetAfterFrames) {
            glDeleteVertexArrays(1, &it->second.Vao);
            glDeleteBuffers(1, &it->second.Vertices);
            glDeleteBuffers(1, &it->second.Indices);
            if (it->second.ExtraUvs) glDeleteBuffers(1, &it->second.ExtraUvs);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.LastFrame > kForgetAfterFrames) {
            glDeleteTextures(1, &it->second.Id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
