#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// A linked GL shader program. Include only from the GL backend: it needs a
// current context to make and to use.
class GlProgram {
public:
    // Compiles both stages with the version header of the context's API (GLES
    // 3.0 or desktop 3.3 core) and `defines` (lines of #define) after it;
    // nullptr and `error` filled when that fails.
    static std::unique_ptr<GlProgram> Create(const char* vertex, const char* fragment, bool gles,
                                             const std::string& defines, std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned int Id() const { return _id; }
    // -1 for a uniform the program does not have (GL then ignores the set).
    int Uniform(const char* name);

private:
    explicit GlProgram(unsigned int id) : _id(id) {}
    unsigned int _id;
    std::unordered_map<std::string, int> _uniforms;
};

}  // namespace engine
