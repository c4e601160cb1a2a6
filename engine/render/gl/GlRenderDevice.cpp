/*
 * Draws frames with OpenGL or OpenGL ES. For each frame a planner turns the scene into a list of
 * draws plus vertex, index and instance arrays; these are uploaded to stream buffers, and then the
 * draws are issued in the planned order. Shader programs are picked per draw, compiled on first
 * use and given the frame's values once a frame. The state object remembers the bound program,
 * vertex array, texture and blend mode to skip repeated GL calls, so code that binds behind its
 * back must bring that record up to date. The GL context has to be current throughout, destruction
 * included.
 */
#include "engine/render/gl/GlRenderDevice.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/FramePlanner.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/detail/GlApi.h"
#include "engine/render/gl/detail/GlCustomPrograms.h"
#include "engine/render/gl/detail/GlProgram.h"
#include "engine/render/gl/detail/GlResourceCache.h"
#include "engine/render/gl/detail/GlShaderSources.h"
#include "engine/render/gl/detail/GlTargetScope.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <cstring>

namespace engine {
namespace {
// While a buffer is bound, GL takes the pointer argument of its attribute and index calls as a
// byte offset into that buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// A program is compiled when a frame first draws with it (most frames use a
// few of them), and gets the frame's values when a frame first uses it.
struct SceneProgram {
    std::unique_ptr<GlProgram> Program;
    // Preprocessor lines that select this variant of the shared shader source. They must be set
    // before the first Ready(), because the program is not compiled again afterwards.
    std::string Defines;
    bool Failed = false;
    // The value of State::Renders when the frame's uniforms were last set. Render raises that
    // counter before drawing, so 0 never matches and the first use sets them.
    uint64_t Frame = 0;
    // GL ignores a uniform call on location -1, so a variant whose defines leave a uniform out can
    // go through the same setup code as the others.
    int ViewProjection = -1, Texture = -1, Color = -1, ToLight = -1, LightColor = -1, Ambient = -1;

    // Compiles at most once. A failure is remembered, so later calls return false without touching
    // `error`; Use() relies on that empty string to log a failure a single time.
    bool Ready(bool gles, std::string& error) {
        if (Program) return true;
        if (Failed) return false;
        Program = GlProgram::Create(GlShaderSources::SceneVertex, GlShaderSources::SceneFragment,
                                    gles, Defines, error);
        Failed = !Program;
        if (Program) Locate();
        return !Failed;
    }

    void Locate() {
        ViewProjection = Program->Uniform("uViewProjection");
        Texture = Program->Uniform("uTexture");
        Color = Program->Uniform("uColor");
        ToLight = Program->Uniform("uToLight");
        LightColor = Program->Uniform("uLightColor");
        Ambient = Program->Uniform("uAmbient");
    }
};

// A buffer refilled every frame. Its size only grows, so it settles after the
// first busy frames; orphaning it each frame lets the driver keep reading last
// frame's contents while this frame's are written.
struct StreamBuffer {
    GLuint Id = 0;
    size_t Capacity = 0;

    void Upload(GLenum target, const void* data, size_t bytes) {
        glBindBuffer(target, Id);
        // Leaves half as much again as headroom: 1000 bytes reserve 1500, a following 1400 fits,
        // and 1600 raises the capacity to 2400.
        if (bytes > Capacity) Capacity = bytes + bytes / 2;
        // Passing no data gives the buffer fresh storage, which is the orphaning. It happens even
        // when the capacity stays the same.
        glBufferData(target, static_cast<GLsizeiptr>(Capacity), nullptr, GL_STREAM_DRAW);
        if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
};
}  // namespace

struct GlRenderDevice::State {
    bool Gles = false;
    // Indexed by [lit][textured].
    SceneProgram Scene[2][2];
    SceneProgram Shape;
    // Flat quads, textured quads, text.
    struct OverlayProgram {
        std::unique_ptr<GlProgram> Program;
        std::string Defines;
        bool Failed = false;
        uint64_t Frame = 0;
        int Screen = -1, Texture = -1;

        // Works like SceneProgram::Ready: one attempt, with `error` filled by that attempt alone.
        bool Ready(bool gles, std::string& error) {
            if (Program) return true;
            if (Failed) return false;
            Program = GlProgram::Create(GlShaderSources::OverlayVertex,
                                        GlShaderSources::OverlayFragment, gles, Defines, error);
            Failed = !Program;
            if (Program) {
                Screen = Program->Uniform("uScreen");
                Texture = Program->Uniform("uTexture");
            }
            return !Failed;
        }
    } Overlay[3];
    // What every program reads of the frame being drawn, set in a program
    // the first time the frame uses it (Renders counts the frames).
    uint64_t Renders = 0;
    // Render fills these before the first draw, and Use() copies them into a program when the
    // frame first needs it.
    glm::mat4 ViewProjection{1.0f};
    glm::vec3 ToLight{0.0f, 1.0f, 0.0f}, LightColor{1.0f}, Ambient{0.0f};
    glm::vec2 Screen{1.0f};

    // Compiles on first use; a program that does not compile is told once and its draws skipped.
    bool Use(SceneProgram& p);
    bool Use(OverlayProgram& p);
    GlResourceCache Cache;
    std::unique_ptr<GlCustomPrograms> Custom;
    FramePlanner Planner;
    FramePlan Plan;
    RenderStats Stats;
    StreamBuffer Instances, StreamVertices, StreamIndices, OverlayVertices, OverlayIndices;
    GLuint StreamVao = 0, OverlayVao = 0;

    // What is bound, so repeated draws skip rebinding.
    GLuint BoundProgram = 0, BoundVao = 0, BoundTexture = 0;
    // Matches no blend mode, so the first SetBlend reaches GL whatever mode it asks for.
    int BlendState = -1;

    // GL skips zero names when deleting, so a state dropped halfway through Create can be
    // destroyed too.
    ~State() {
        glDeleteVertexArrays(1, &StreamVao);
        glDeleteVertexArrays(1, &OverlayVao);
        GLuint buffers[] = {Instances.Id, StreamVertices.Id, StreamIndices.Id, OverlayVertices.Id,
                            OverlayIndices.Id};
        glDeleteBuffers(5, buffers);
    }

    // Program changes have to go through here or update BoundProgram; otherwise a later call could
    // skip a bind that is needed.
    void UseProgram(GLuint id) {
        if (BoundProgram != id) glUseProgram(BoundProgram = id);
    }
    void BindVao(GLuint id) {
        if (BoundVao != id) glBindVertexArray(BoundVao = id);
    }
    // Every shader reads at most one texture, from unit 0.
    void BindTexture(const engine::Texture& texture) {
        // The cache may upload the texture during the lookup. Comparing the upload count before
        // and after reveals that.
        const uint32_t before = Cache.Uploads();
        const GLuint id = Cache.Texture(texture);
        // An upload leaves the texture bound.
        if (Cache.Uploads() != before) BoundTexture = id;
        if (BoundTexture != id) glBindTexture(GL_TEXTURE_2D, BoundTexture = id);
    }
    void SetBlend(BlendMode mode) {
        if (BlendState == static_cast<int>(mode)) return;
        BlendState = static_cast<int>(mode);
        if (mode == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        if (mode == BlendMode::Additive) {
            // Adds colour scaled by its alpha and leaves the destination's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            // Colour is mixed by source alpha, while alpha gathers coverage: 0.5 drawn over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75. Using the source alpha as the factor there as well
            // would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
    }

    // The instance attributes of the bound vertex array read copies from `first` on.
    void PointInstances(uint32_t first) {
        // An attribute pointer records the array buffer bound at the time of the call, so the
        // instance buffer has to be bound first.
        glBindBuffer(GL_ARRAY_BUFFER, Instances.Id);
        // The draw call takes no first instance, so the start is built into the attribute offsets
        // instead, and they are set again for each instanced draw.
        const size_t base = static_cast<size_t>(first) * sizeof(InstanceData);
        const GLsizei stride = sizeof(InstanceData);
        // A matrix attribute takes one location per column, here 4 to 7; column 2 starts 32 bytes
        // into the matrix. The divisor of 1 moves on once per instance rather than once per
        // vertex.
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(4 + column);
            glVertexAttribPointer(
                4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                Offset(base + offsetof(InstanceData, Model) + column * sizeof(glm::vec4)));
            glVertexAttribDivisor(4 + column, 1);
        }
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, Color)));
        glVertexAttribDivisor(8, 1);
    }

    void Draw(const PlannedDraw& d);
    void Upload();
};

GlRenderDevice::GlRenderDevice(std::unique_ptr<State> state) : _state(std::move(state)) {}
// Defined here, where State is a complete type, as the unique_ptr needs that to delete it.
GlRenderDevice::~GlRenderDevice() = default;

// Needs a current GL context and returns nullptr when there is none, when the first program does
// not compile, or when GL reports an error during setup.
std::unique_ptr<GlRenderDevice> GlRenderDevice::Create() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        Log::Error("GlRenderDevice: no current GL context");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    // ES contexts begin their version string with these 9 characters; desktop ones begin with the
    // version number.
    state->Gles = std::strncmp(version, "OpenGL ES", 9) == 0;
    state->Custom = std::make_unique<GlCustomPrograms>(state->Gles);
    for (int lit = 0; lit < 2; ++lit) {
        for (int textured = 0; textured < 2; ++textured) {
            // Lit variants define SHADE as `flat`, the others define it as nothing, so the word
            // can stand in the shader source in both cases.
            state->Scene[lit][textured].Defines =
                std::string(lit ? "#define LIT\n#define SHADE flat\n" : "#define SHADE\n") +
                (textured ? "#define TEXTURED\n" : "");
        }
    }
    state->Shape.Defines = "#define SHAPE\n#define SHADE\n";
    const char* const overlayDefines[] = {"", "#define TEXTURED\n", "#define TEXT\n"};
    for (int kind = 0; kind < 3; ++kind) state->Overlay[kind].Defines = overlayDefines[kind];
    // The program nearly every draw uses is made now, so a context that cannot
    // compile the built-in shaders is refused here rather than mid-game.
    std::string error;
    // Lit without a texture. The other programs wait for their first draw.
    if (!state->Scene[1][0].Ready(state->Gles, error)) {
        Log::Error("GlRenderDevice: ", error);
        return nullptr;
    }

    GLuint buffers[5];
    glGenBuffers(5, buffers);
    state->Instances.Id = buffers[0];
    state->StreamVertices.Id = buffers[1];
    state->StreamIndices.Id = buffers[2];
    state->OverlayVertices.Id = buffers[3];
    state->OverlayIndices.Id = buffers[4];

    glGenVertexArrays(1, &state->StreamVao);
    glBindVertexArray(state->StreamVao);
    GlResourceCache::SetVertexLayout(state->StreamVertices.Id);
    // The index buffer binding is stored in the vertex array, so it is made while StreamVao is
    // bound and comes back with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state->StreamIndices.Id);

    glGenVertexArrays(1, &state->OverlayVao);
    glBindVertexArray(state->OverlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, state->OverlayVertices.Id);
    const GLsizei stride = sizeof(OverlayVertex);
    // A row's position in this table is its attribute location. The two colours are normalized
    // bytes, so 255 reaches the shader as 1.0. The loop below has the row count written out and
    // must change along with the table.
    const struct {
        GLint size;
        GLenum type;
        GLboolean normalized;
        size_t offset;
    } attributes[] = {
        {2, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, Position)},
        {2, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, Uv)},
        {2, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, Local)},
        {2, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, HalfSize)},
        {3, GL_FLOAT, GL_FALSE, offsetof(OverlayVertex, Radius)},
        {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(OverlayVertex, Color)},
        {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(OverlayVertex, OutlineColor)},
    };
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, attributes[i].type, attributes[i].normalized,
                              stride, Offset(attributes[i].offset));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state->OverlayIndices.Id);
    // Agrees with BoundVao, which starts at 0. The direct binds above did not go through BindVao.
    glBindVertexArray(0);

    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        Log::Error("GlRenderDevice: GL error ", e, " while setting up");
        return nullptr;
    }
    Log::Info("GlRenderDevice: ", version);
    return std::unique_ptr<GlRenderDevice>(new GlRenderDevice(std::move(state)));
}

const char* GlRenderDevice::ApiVersion() const {
    return reinterpret_cast<const char*>(glGetString(GL_VERSION));
}

const RenderStats& GlRenderDevice::Stats() const {
    return _state->Stats;
}

void GlRenderDevice::Finish() {
    glFinish();
}

Image GlRenderDevice::ReadPixels(const RenderTarget& target) {
    return _state->Cache.Targets().Read(target);
}

// Refills the buffers from the plan. The attribute setup stays valid because the buffer names do
// not change when their storage is replaced.
void GlRenderDevice::State::Upload() {
    Instances.Upload(GL_ARRAY_BUFFER, Plan.Instances.data(),
                     Plan.Instances.size() * sizeof(InstanceData));
    if (!Plan.StreamIndices.empty()) {
        // Must come before the index upload: binding an element buffer changes whichever vertex
        // array is bound at that moment. Without indices nothing can be drawn from the vertices
        // either, so both uploads are skipped.
        BindVao(StreamVao);
        StreamVertices.Upload(GL_ARRAY_BUFFER, Plan.StreamVertices.data(),
                              Plan.StreamVertices.size() * sizeof(StreamVertex));
        StreamIndices.Upload(GL_ELEMENT_ARRAY_BUFFER, Plan.StreamIndices.data(),
                             Plan.StreamIndices.size() * sizeof(uint32_t));
    }
    if (!Plan.OverlayIndices.empty()) {
        BindVao(OverlayVao);
        OverlayVertices.Upload(GL_ARRAY_BUFFER, Plan.OverlayVertices.data(),
                               Plan.OverlayVertices.size() * sizeof(OverlayVertex));
        OverlayIndices.Upload(GL_ELEMENT_ARRAY_BUFFER, Plan.OverlayIndices.data(),
                              Plan.OverlayIndices.size() * sizeof(uint32_t));
    }
}

// The order matters: plan, bind the target, clear, upload, set the frame's values, then draw.
void GlRenderDevice::Render(const RenderFrame& frame) {
    State& s = *_state;
    s.Cache.NextFrame();
    s.Planner.Build(frame, s.Plan);

    // At least one pixel each way, so an empty viewport does not pass a zero screen size to the
    // overlay shader.
    const glm::ivec2 viewport = glm::max(frame.ViewCamera.Viewport, glm::ivec2(1));
    const GlTargetScope target(s.Cache, frame.Target);
    // Nothing is drawn in this case, and Stats() keeps the numbers of the last frame that was.
    if (target.Failed) return;
    const glm::ivec2 output =
        frame.Target ? glm::ivec2(frame.Target->Width(), frame.Target->Height()) : viewport;
    glViewport(0, 0, output.x, output.y);
    // The last draw of the previous frame may have turned depth writes off, and glClear obeys that
    // mask: without this line the old depth values would survive.
    glDepthMask(GL_TRUE);
    glClearColor(frame.ClearColor.x, frame.ClearColor.y, frame.ClearColor.z, frame.ClearColor.w);
    if (frame.ClearBeforeDrawing) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthFunc(GL_LEQUAL);

    // Comes before the upload so that what it does to the plan's overlay reaches the buffers.
    target.FlipOverlay(s.Plan, viewport);
    s.Upload();

    // The flip is applied last, after projection, so it acts on clip space and leaves the camera
    // itself alone.
    const glm::mat4 viewProjection = target.Flip() * frame.ViewCamera.ViewProjection();
    glm::vec3 toLight = -frame.LightDirection;
    // Shaders get the direction towards the light. A direction of almost zero length cannot be
    // normalized, so light from straight above stands in for it.
    toLight = glm::length(toLight) > 1e-6f ? glm::normalize(toLight) : glm::vec3(0.0f, 1.0f, 0.0f);
    s.ViewProjection = viewProjection;
    s.ToLight = toLight;
    s.LightColor = glm::vec3(frame.LightColor);
    s.Ambient = glm::vec3(frame.AmbientColor);
    s.Screen = glm::vec2(viewport);
    // Makes the Frame mark of every built-in program out of date, so each gets the new values at
    // its next use.
    ++s.Renders;
    s.Custom->BeginFrame({viewProjection, toLight, glm::vec3(frame.LightColor),
                          glm::vec3(frame.AmbientColor), frame.Globals});

    // The frame count carries over while the other statistics start again from their defaults.
    const uint64_t frames = s.Stats.Frames + 1;
    s.Stats = RenderStats{};
    s.Stats.Frames = frames;
    for (const PlannedDraw& d : s.Plan.Draws) s.Draw(d);
    // Leaves no vertex array bound, so index buffer binds made between frames cannot alter one of
    // ours.
    s.BindVao(0);
    s.Stats.Triangles = s.Plan.Triangles();
    s.Stats.Culled = s.Plan.Culled;
    s.Stats.Skipped = s.Plan.Skipped;
    // Read after the draws, because textures and meshes are uploaded when a draw first needs them.
    s.Stats.Uploads = s.Cache.Uploads();

#ifndef __EMSCRIPTEN__
    // Not in a browser: there the call waits for the GPU process to catch up
    // with the whole frame, and the browser reports GL errors on its console.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        // Static, so the message appears once per process even with several devices.
        static bool told = false;
        if (!told) Log::Error("GlRenderDevice: GL error ", e, " in a frame (reported once)");
        told = true;
    }
#endif
}

bool GlRenderDevice::State::Use(SceneProgram& p) {
    std::string error;
    if (!p.Ready(Gles, error)) {
        if (!error.empty()) Log::Error("GlRenderDevice: ", error);
        return false;
    }
    UseProgram(p.Program->Id());
    // Uniform values stay with their program, so a program used by many draws in a frame needs
    // these set just once. The program must already be in use, as glUniform writes to the current
    // one.
    if (p.Frame != Renders) {
        p.Frame = Renders;
        glUniformMatrix4fv(p.ViewProjection, 1, GL_FALSE, glm::value_ptr(ViewProjection));
        glUniform1i(p.Texture, 0);
        glUniform3fv(p.ToLight, 1, glm::value_ptr(ToLight));
        glUniform3fv(p.LightColor, 1, glm::value_ptr(LightColor));
        glUniform3fv(p.Ambient, 1, glm::value_ptr(Ambient));
    }
    return true;
}

bool GlRenderDevice::State::Use(OverlayProgram& p) {
    std::string error;
    if (!p.Ready(Gles, error)) {
        if (!error.empty()) Log::Error("GlRenderDevice: ", error);
        return false;
    }
    UseProgram(p.Program->Id());
    if (p.Frame != Renders) {
        p.Frame = Renders;
        glUniform2f(p.Screen, Screen.x, Screen.y);
        glUniform1i(p.Texture, 0);
    }
    return true;
}

// Sets the full blend, depth and culling state for each draw, so skipping a draw whose program is
// not ready does not affect the next.
void GlRenderDevice::State::Draw(const PlannedDraw& d) {
    SetBlend(d.Blend);
    d.DepthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glDepthMask(d.DepthWrite ? GL_TRUE : GL_FALSE);
    d.CullBackFaces ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);

    if (d.Source == DrawSource::Overlay) {
        // Text takes precedence over a texture: a text draw that also has one still uses program 2
        // and samples the font's atlas.
        const int kind = d.Shader == ShaderKind::Text ? 2 : (d.Texture ? 1 : 0);
        if (!Use(Overlay[kind])) return;
        if (d.Shader == ShaderKind::Text && d.Font) BindTexture(d.Font->Atlas());
        if (kind == 1) BindTexture(*d.Texture);
        BindVao(OverlayVao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.IndexCount), GL_UNSIGNED_INT,
                       Offset(d.FirstIndex * sizeof(uint32_t)));
        ++Stats.DrawCalls;
        return;
    }

    // A true result means a custom program has been set up for this draw; otherwise a built-in one
    // is chosen here.
    if (!Custom->Bind(d, Cache, BoundProgram, BoundTexture)) {
        // Whatever is neither Shape nor Lit falls to the unlit pair. A lit draw without a texture,
        // for instance, picks Scene[1][0].
        SceneProgram& program = d.Shader == ShaderKind::Shape
                                    ? Shape
                                    : Scene[d.Shader == ShaderKind::Lit][d.Texture != nullptr];
        if (!Use(program)) return;
        // The colour belongs to the draw, not to the frame, so it is set each time, outside the
        // once-a-frame block in Use().
        glUniform4fv(program.Color, 1, glm::value_ptr(d.Color));
        if (d.Texture) BindTexture(*d.Texture);
    }
    size_t firstIndex = d.FirstIndex;
    if (d.Source == DrawSource::Mesh) {
        // Look the mesh up before binding: an upload binds its own vertex array.
        const uint32_t before = Cache.Uploads();
        const GlResourceCache::GpuMesh& gpu = Cache.Mesh(*d.Mesh);
        if (Cache.Uploads() != before) BoundVao = gpu.Vao;
        BindVao(gpu.Vao);
        // A mesh has its own index buffer and is drawn from the start of it; the planned first
        // index applies to the stream buffers.
        firstIndex = 0;
    } else {
        BindVao(StreamVao);
    }
    // Has to follow the vertex array bind, since the attribute pointers are stored in whichever
    // array is bound.
    PointInstances(d.FirstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(d.IndexCount), GL_UNSIGNED_INT,
                            Offset(firstIndex * sizeof(uint32_t)),
                            static_cast<GLsizei>(d.InstanceCount));
    ++Stats.DrawCalls;
    // Stream draws go through the instanced call too, but are left out of this count.
    if (d.Source == DrawSource::Mesh) Stats.Instances += d.InstanceCount;
}

}  // namespace engine
