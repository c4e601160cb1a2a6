#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// The content folder ("assets/"): scenes, templates, resource folders.
class Resources {
public:
    // Set once at start; defaults to the assets folder beside the executable,
    // else the source tree's.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    static std::filesystem::path FindDefaultRoot(const char* argv0);

    // The *.json files of Resources/FOLDER, in file-name order.
    static std::vector<std::filesystem::path> ListFolder(const std::string& folder);

    // Reads and parses a JSON file; on failure returns false with a message
    // naming the file (and the line and column of a syntax error).
    static bool ReadJson(const std::filesystem::path& file, nlohmann::json& out,
                         std::string& error);
    // A path relative to the root, for messages ("Scenes/MAP_Homeless.json").
    static std::string Display(const std::filesystem::path& file);
};

}  // namespace engine
