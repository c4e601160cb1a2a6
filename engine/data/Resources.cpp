/*
 * Finds the content folder and reads JSON out of it. One path, shared by the whole process, holds
 * the root; listing and display reach it through Root, which fills it on first use unless SetRoot
 * came first.
 */
#include "engine/data/Resources.h"

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {
fs::path g_root;
}

void Resources::SetRoot(fs::path root) {
    g_root = std::move(root);
}

const fs::path& Resources::Root() {
    // Passes no argv0, so without a readable /proc/self/exe link the search goes straight to the
    // fallback path.
    if (g_root.empty()) g_root = FindDefaultRoot(nullptr);
    return g_root;
}

fs::path Resources::FindDefaultRoot(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        // Climbs from the executable's folder and stops short of the filesystem root:
        // /opt/app/bin/game tries /opt/app/bin, /opt/app, then /opt.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets" / "Scenes", ec)) return dir / "assets";
        }
    }
#ifdef UPTOWN_SOURCE_ASSETS
    return fs::path(UPTOWN_SOURCE_ASSETS);
#else
    return fs::path("assets");
#endif
}

std::vector<fs::path> Resources::ListFolder(const std::string& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    fs::path dir = Root() / "Resources" / folder;
    // With the error code passed in, a missing folder gives an empty loop, hence an empty list.
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return out;
}

bool Resources::ReadJson(const fs::path& file, nlohmann::json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = Display(file) + ": cannot be read";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        out = nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for a double is refused too.
        error = Display(file) + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    return true;
}

std::string Resources::Display(const fs::path& file) {
    std::error_code ec;
    fs::path rel = fs::relative(file, Root(), ec);
    // A result starting with ".." lies outside the root, so the path is shown as given.
    if (ec || rel.empty() || rel.string().rfind("..", 0) == 0) return file.string();
    return rel.string();
}

}  // namespace engine
