/*
 * Turns a shader name into the sources of its two stages. Load checks the name, resolves it to a
 * file, reads the whole text and passes it to Parse, which cuts it at the marker lines. A failure
 * returns false with a message; Load puts the file in front of what Parse reports.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/data/ContentName.h"
#include "engine/data/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string_view Trim(std::string_view line) {
    // The carriage return counts as blank because the file is read in binary, and a marker in a
    // file with Windows line endings would otherwise not match.
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// The line directive makes the compiler count from the file's line `line`.
std::string LineDirective(int line) {
    return "#line " + std::to_string(line) + "\n";
}
}  // namespace

bool ShaderLibrary::IsValidName(std::string_view name) {
    // A content name of one segment, and no dot: the extension is always ours.
    return name.size() <= 64 && name.find_first_of("/.") == std::string_view::npos &&
           IsSafeContentName(name);
}

std::filesystem::path ShaderLibrary::PathOf(std::string_view name) {
    return Resources::Root() / "Shaders" / (std::string(name) + ".glsl");
}

bool ShaderLibrary::Parse(std::string_view text, ShaderSource& out, std::string& error) {
    enum Section { Shared, Vertex, Fragment };
    std::string parts[3];
    // The shared part is open from the start and has no marker, so it counts as seen.
    bool seen[3] = {true, false, false};
    Section section = Shared;
    parts[Shared] = LineDirective(1);
    int number = 0;
    size_t start = 0;
    // With <=, the piece after the last newline is handled too, even when empty; start then
    // becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        ++number;
        const std::string_view marker = Trim(line);
        if (marker == "#vertex" || marker == "#fragment") {
            const Section next = marker == "#vertex" ? Vertex : Fragment;
            if (seen[next]) {
                error = "line " + std::to_string(number) + ": a second " + std::string(marker);
                return false;
            }
            seen[next] = true;
            section = next;
            parts[section] = LineDirective(number + 1);
        } else {
            parts[section].append(line);
            parts[section] += '\n';
        }
        start = end + 1;
    }
    if (!seen[Vertex] || !seen[Fragment]) {
        error = std::string("no ") + (!seen[Vertex] ? "#vertex" : "#fragment") + " section";
        return false;
    }
    // Written only after both sections were found, so a failed parse leaves out as it was.
    out.Vertex = parts[Shared] + parts[Vertex];
    out.Fragment = parts[Shared] + parts[Fragment];
    return true;
}

bool ShaderLibrary::Load(std::string_view name, ShaderSource& out, std::string& error) {
    // Filled in before the first check, so the name and file are set even when loading fails.
    out = ShaderSource{};
    out.Name = std::string(name);
    out.File = "Shaders/" + std::string(name) + ".glsl";
    if (!IsValidName(name)) {
        error = "shader name \"" + std::string(name) +
                "\" is not a plain file name (letters, digits, _ and - only)";
        return false;
    }
    const auto path = ResolveContentName(Resources::Root() / "Shaders", name, ".glsl", error);
    if (!path) {
        error = "shader " + error;
        return false;
    }
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        error = out.File + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!Parse(text.str(), out, error)) {
        error = out.File + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
