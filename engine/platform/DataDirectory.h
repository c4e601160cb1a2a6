#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the save, the analytics queue and logs live:
// $XDG_DATA_HOME/uptown, else ~/.local/share/uptown, unless given.
class DataDirectory {
public:
    static std::filesystem::path Default(const std::string& app);
    // Creates the folder (owner-only) if needed; false with a message.
    static bool Ensure(const std::filesystem::path& dir, std::string& error);
};

}  // namespace engine
