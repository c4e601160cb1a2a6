/*
 * Checks how a shader file is split at its #vertex and #fragment lines into two sources, which
 * names are accepted, and how errors read. Parse works on text alone, while Load finds the file
 * under the Resources root and puts its path in front of the error.
 */
#include "engine/render/ShaderLibrary.h"

#include "support/TempDir.h"

#include "engine/data/Resources.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ShaderLibraryTest, TheSharedPartGoesInFrontOfBothStagesWithFileLines) {
    ShaderSource source;
    std::string error;
    ASSERT_TRUE(ShaderLibrary::Parse(
        "uniform vec4 _Tint;\n#vertex\nvoid main() {}\n  #fragment  \nvoid main() { }\n", source,
        error))
        << error;
    EXPECT_EQ(source.Vertex, "#line 1\nuniform vec4 _Tint;\n#line 3\nvoid main() {}\n");
    EXPECT_EQ(source.Fragment, "#line 1\nuniform vec4 _Tint;\n#line 5\nvoid main() { }\n\n");
}

TEST(ShaderLibraryTest, AFileWithoutBothStagesOrWithOneTwiceIsRefused) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"void main() {}\n", "no #vertex section"},
        {"#vertex\nvoid main() {}\n", "no #fragment section"},
        {"#fragment\nvoid main() {}\n", "no #vertex section"},
        {"#vertex\n#fragment\n#vertex\n", "line 3: a second #vertex"},
    };
    for (const auto& c : cases) {
        ShaderSource source;
        std::string error;
        EXPECT_FALSE(ShaderLibrary::Parse(c.text, source, error)) << c.text;
        // The first missing stage is named, with vertex looked for before fragment; a repeated
        // stage is reported with its line.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ShaderLibraryTest, OnlyPlainFileNamesAreShaderNames) {
    for (const char* name : {"RadialGradient", "gentle_sway-2"})
        EXPECT_TRUE(ShaderLibrary::IsValidName(name)) << name;
    for (const char* name : {"", "../Secrets", "a/b", "a.glsl", "/etc/passwd", "name with space"}) {
        EXPECT_FALSE(ShaderLibrary::IsValidName(name)) << name;
    }
}

TEST(ShaderLibraryTest, LoadingNamesTheFileInItsErrors) {
    testing_support::TempDir dir;
    // The root is shared by the whole process, so it is put back at the end for the tests that
    // follow.
    const std::filesystem::path previous = Resources::Root();
    Resources::SetRoot(dir.path());
    dir.Write("Shaders/Half.glsl", "#vertex\nvoid main() {}\n");
    ShaderSource source;
    std::string error;
    EXPECT_FALSE(ShaderLibrary::Load("Half", source, error));
    EXPECT_EQ(error, "Shaders/Half.glsl: no #fragment section");
    EXPECT_FALSE(ShaderLibrary::Load("Nowhere", source, error));
    EXPECT_EQ(error, "Shaders/Nowhere.glsl: cannot be read");
    Resources::SetRoot(previous);
}

TEST(ShaderLibraryTest, TheGameShadersSplitIntoTwoStages) {
    // These are read from the root in force, so the game's own shader files must be reachable from
    // there.
    for (const char* name : {"RadialGradient", "GentleSway"}) {
        ShaderSource source;
        std::string error;
        EXPECT_TRUE(ShaderLibrary::Load(name, source, error)) << error;
    }
}

}  // namespace
}  // namespace engine
