/*
 * Turns GLSL text without a version line into a linked program, or into null with the reason in
 * error. Create compiles the vertex stage, then the fragment stage, then links, and deletes what
 * it has made so far when a step fails. Uniform asks GL for a location once per name and answers
 * from a map afterwards.
 */
#include "engine/render/gl/detail/GlProgram.h"

#include "engine/render/gl/detail/GlApi.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
const char* const kDesktopHeader = "#version 330 core\n";
const char* const kGlesHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so a log of length 0 still gives a terminated, empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(GLenum stage, const char* source, bool gles, const std::string& defines,
               std::string& error) {
    GLuint shader = glCreateShader(stage);
    // GL joins the parts in this order. #version may only follow comments and white space, so the
    // header goes first, and the defines must precede the code that tests them.
    const char* parts[] = {gles ? kGlesHeader : kDesktopHeader, defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

std::unique_ptr<GlProgram> GlProgram::Create(const char* vertex, const char* fragment, bool gles,
                                             const std::string& defines, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, gles, defines, error);
    if (!vs) return nullptr;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, gles, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(id, true);
        glDeleteProgram(id);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(id));
}

GlProgram::~GlProgram() {
    glDeleteProgram(_id);
}

int GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    // A -1 is stored as well, so an absent name is not looked up in GL again.
    int location = glGetUniformLocation(_id, name);
    _uniforms.emplace(name, location);
    return location;
}

}  // namespace engine
