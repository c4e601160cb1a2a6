/*
 * Draws with shaders that materials name, by matching each program's active uniforms to values
 * from the frame, the draw, the material or the globals. BeginFrame stores the frame's inputs and
 * advances a counter; Bind then finds or compiles the program, sends it those inputs if it has not
 * had them under this counter, and sets the draw's own values. BeginFrame has to come before the
 * frame's first Bind, or programs keep the inputs of the frame before. Bind expects texture unit 0
 * to be active on entry and leaves it active.
 */
#include "engine/render/gl/detail/GlCustomPrograms.h"

#include "engine/core/Log.h"
#include "engine/render/FramePlan.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/gl/detail/GlApi.h"
#include "engine/render/gl/detail/GlProgram.h"
#include "engine/render/gl/detail/GlResourceCache.h"

#include <glm/gtc/type_ptr.hpp>

#include <string_view>

namespace engine {
namespace {
// GLES 3.0 promises 16 fragment texture units; unit 0 is the main texture.
constexpr int kMaxUnits = 16;

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
}  // namespace

GlCustomPrograms::GlCustomPrograms(bool gles) : _gles(gles) {}

GlCustomPrograms::~GlCustomPrograms() {
    if (_white) glDeleteTextures(1, &_white);
}

void GlCustomPrograms::BeginFrame(const FrameInputs& inputs) {
    _frame = inputs;
    ++_frameNumber;
}

GlCustomPrograms::Program* GlCustomPrograms::Find(const std::string& name) {
    auto it = _programs.find(name);
    if (it != _programs.end()) return it->second.get();
    // The empty slot goes in before loading: the early returns below leave it null, and the next
    // lookup then returns null at once, without reading the file or logging again.
    std::unique_ptr<Program>& slot = _programs[name];
    ShaderSource source;
    std::string error;
    if (!ShaderLibrary::Load(name, source, error)) {
        Log::Error("Custom shader: ", error, "; its materials draw with the built-in shader");
        return nullptr;
    }
    auto gl = GlProgram::Create(source.Vertex.c_str(), source.Fragment.c_str(), _gles, "", error);
    if (!gl) {
        Log::Error("Custom shader ", source.File, " does not compile: ", error,
                   "; its materials draw with the built-in shader");
        return nullptr;
    }
    auto program = std::make_unique<Program>();
    program->Gl = std::move(gl);
    // A program whose uniforms cannot be served is dropped together with its GL object, like one
    // that failed to compile.
    if (!Introspect(*program, source.File)) return nullptr;
    slot = std::move(program);
    Log::Debug("Custom shader ", source.File, " compiled");
    return slot.get();
}

// Sorts the active uniforms into the built-in ones, whose locations get fields of their own, and
// Extra, which Bind fills by property id. A built-in one that the shader does not use is not
// listed by GL and keeps location -1, which the glUniform calls ignore.
bool GlCustomPrograms::Introspect(Program& p, const std::string& file) {
    const GLuint id = p.Gl->Id();
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    // Other samplers take units 1 to 15 in the order GL lists them; a sixteenth finds nextUnit at
    // 16 and fails the whole program.
    int nextUnit = 1;
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type,
                           buffer);
        std::string name(buffer, static_cast<size_t>(length));
        // Arrays are fed their first element only.
        if (EndsWith(name, "[0]")) name.resize(name.size() - 3);
        const int location = glGetUniformLocation(id, name.c_str());
        if (name == "uViewProjection")
            p.ViewProjection = location;
        else if (name == "uColor")
            p.Color = location;
        else if (name == "uToLight")
            p.ToLight = location;
        else if (name == "uLightColor")
            p.LightColor = location;
        else if (name == "uAmbient")
            p.Ambient = location;
        else if (name == "_MainTex" || name == "uTexture")
            p.MainTex = location;
        else {
            Uniform u;
            u.Location = location;
            u.Type = type;
            u.Id = Material::PropertyId(name);
            u.ScaleOffset = EndsWith(name, "_ST");
            switch (type) {
                case GL_SAMPLER_2D:
                    if (nextUnit >= kMaxUnits) {
                        Log::Error("Custom shader ", file, ": more than ", kMaxUnits - 1,
                                   " textures besides _MainTex");
                        return false;
                    }
                    u.Unit = nextUnit++;
                    break;
                case GL_FLOAT:
                case GL_FLOAT_VEC2:
                case GL_FLOAT_VEC3:
                case GL_FLOAT_VEC4:
                case GL_INT:
                case GL_BOOL:
                    break;
                default:
                    Log::Warning("Custom shader ", file, ": uniform ", name,
                                 " has a type materials cannot set; it stays zero");
                    // This continues the for loop, not the switch, so the uniform is not added to
                    // Extra and keeps GL's initial zero.
                    continue;
            }
            p.Extra.push_back(u);
        }
    }
    return true;
}

// Used where no texture is set: it samples as 1 in all channels, so multiplying by it changes
// nothing. Made on first use, with the active unit's binding put back because Bind's caller keeps
// a record of it.
unsigned int GlCustomPrograms::White() {
    if (_white) return _white;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return _white;
}

bool GlCustomPrograms::Bind(const PlannedDraw& draw, GlResourceCache& cache,
                            unsigned int& boundProgram, unsigned int& boundTexture) {
    if (!draw.Material || draw.Material->CustomShader.empty()) return false;
    Program* p = Find(draw.Material->CustomShader);
    if (!p) return false;
    const Material& material = *draw.Material;
    const ShaderGlobals* globals = _frame.Globals;

    if (boundProgram != p->Gl->Id()) glUseProgram(boundProgram = p->Gl->Id());
    // Uniform values belong to the program object and outlast switches to other programs, so one
    // upload per frame is enough. Frame starts at 0 and the counter stands at 1 after the first
    // BeginFrame, so a new program's first Bind does upload.
    if (p->Frame != _frameNumber) {
        p->Frame = _frameNumber;
        glUniformMatrix4fv(p->ViewProjection, 1, GL_FALSE, glm::value_ptr(_frame.ViewProjection));
        glUniform3fv(p->ToLight, 1, glm::value_ptr(_frame.ToLight));
        glUniform3fv(p->LightColor, 1, glm::value_ptr(_frame.LightColor));
        glUniform3fv(p->Ambient, 1, glm::value_ptr(_frame.Ambient));
        glUniform1i(p->MainTex, 0);
        for (const Uniform& u : p->Extra) {
            if (u.Type == GL_SAMPLER_2D) glUniform1i(u.Location, u.Unit);
        }
    }
    glUniform4fv(p->Color, 1, glm::value_ptr(draw.Color));

    // A texture upload binds on the active unit, so each unit is made active first.
    auto bindUnit = [&](int unit, const Texture* texture) {
        if (unit != 0) glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        // The cache leaves a new binding behind only when it uploads. On unit 0 a changed count
        // therefore means that id is already bound, and the record is corrected before the
        // compare, which would otherwise go by a stale value.
        const uint32_t uploads = cache.Uploads();
        const GLuint id = texture ? cache.Texture(*texture) : White();
        if (unit == 0) {
            if (cache.Uploads() != uploads) boundTexture = id;
            if (boundTexture != id) glBindTexture(GL_TEXTURE_2D, boundTexture = id);
            return;
        }
        // The other units have no record, so they are bound again for each draw. Going back to
        // unit 0 keeps later binds from landing on this one.
        glBindTexture(GL_TEXTURE_2D, id);
        glActiveTexture(GL_TEXTURE0);
    };
    if (p->MainTex >= 0) bindUnit(0, draw.Texture);

    for (const Uniform& u : p->Extra) {
        if (u.Type == GL_SAMPLER_2D) {
            // The material's texture wins over the global one; with neither, bindUnit gets null
            // and binds white.
            const Texture* texture = material.GetTexture(u.Id);
            if (!texture && globals) texture = globals->FindTexture(u.Id);
            bindUnit(u.Unit, texture);
            continue;
        }
        // The material's value wins over the global one, and that over this default. For an unset
        // "_ST", the usual uv * xy + zw then leaves uv unchanged, where zeros would collapse every
        // uv to a single point.
        glm::vec4 value = u.ScaleOffset ? glm::vec4(1.0f, 1.0f, 0.0f, 0.0f) : glm::vec4(0.0f);
        if (material.HasProperty(u.Id)) {
            value = material.GetVector(u.Id);
        } else if (const glm::vec4* global = globals ? globals->FindVector(u.Id) : nullptr) {
            value = *global;
        }
        switch (u.Type) {
            case GL_FLOAT:
                glUniform1f(u.Location, value.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(u.Location, value.x, value.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(u.Location, value.x, value.y, value.z);
                break;
            case GL_FLOAT_VEC4:
                glUniform4fv(u.Location, 1, glm::value_ptr(value));
                break;
            default:
                // GL_INT and GL_BOOL end up here. The cast drops the fraction: 2.7 is sent as 2,
                // and 0.5 for a bool as 0, which is false.
                glUniform1i(u.Location, static_cast<GLint>(value.x));
                break;
        }
    }
    return true;
}

}  // namespace engine
