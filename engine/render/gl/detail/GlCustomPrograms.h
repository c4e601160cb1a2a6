#pragma once

#include "engine/core/Fwd.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GlProgram;
class GlResourceCache;
struct PlannedDraw;

// The custom shaders of one device (see ShaderLibrary for what they may use):
// each is read and compiled the first time a material names it, once. A
// shader that cannot be read or compiled is reported once, with its file and
// the GL log, and its materials draw with the built-in shaders from then on.
// Needs the device's GL context current for every call, the destructor included.
class GlCustomPrograms {
public:
    struct FrameInputs {
        glm::mat4 ViewProjection{1.0f};
        glm::vec3 ToLight{0.0f, 1.0f, 0.0f};
        glm::vec3 LightColor{1.0f};
        glm::vec3 Ambient{0.0f};
        const ShaderGlobals* Globals = nullptr;
    };

    explicit GlCustomPrograms(bool gles);
    ~GlCustomPrograms();
    GlCustomPrograms(const GlCustomPrograms&) = delete;
    GlCustomPrograms& operator=(const GlCustomPrograms&) = delete;

    void BeginFrame(const FrameInputs& inputs);
    // Makes the draw's custom program current with its uniforms and textures
    // set. False when the draw has no custom shader or it cannot be used; the
    // caller then draws as usual. `boundProgram` and `boundTexture` (unit 0)
    // are the caller's record of what is bound, kept true.
    bool Bind(const PlannedDraw& draw, GlResourceCache& cache, unsigned int& boundProgram,
              unsigned int& boundTexture);

private:
    struct Uniform {
        int Location = -1;
        unsigned int Type = 0;
        int32_t Id = 0;
        int Unit = 0;              // samplers
        bool ScaleOffset = false;  // "..._ST": (1, 1, 0, 0) when unset
    };
    struct Program {
        std::unique_ptr<GlProgram> Gl;
        int ViewProjection = -1, Color = -1, ToLight = -1, LightColor = -1, Ambient = -1,
            MainTex = -1;
        std::vector<Uniform> Extra;
        uint64_t Frame = 0;
    };
    Program* Find(const std::string& name);
    bool Introspect(Program& p, const std::string& file);
    unsigned int White();

    bool _gles;
    // nullptr value: the shader failed and is not tried again.
    std::unordered_map<std::string, std::unique_ptr<Program>> _programs;
    FrameInputs _frame;
    uint64_t _frameNumber = 0;
    unsigned int _white = 0;
};

}  // namespace engine
