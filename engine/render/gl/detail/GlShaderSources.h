#pragma once

namespace engine {

// GLSL in the subset shared by desktop GL 3.3 and GLES 3.0, without a #version
// line: GlProgram puts the right header in front when it compiles them.
struct GlShaderSources {
    static const char* const SceneVertex;
    static const char* const SceneFragment;
    static const char* const OverlayVertex;
    static const char* const OverlayFragment;
};

}  // namespace engine
