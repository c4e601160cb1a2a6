/*
 * Chooses the data folder from the environment, falling back to the working directory, and creates
 * it with any missing parents.
 */
#include "engine/platform/DataDirectory.h"

#include <sys/stat.h>
#include <cstdlib>

namespace engine {
namespace fs = std::filesystem;

fs::path DataDirectory::Default(const std::string& app) {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / app;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / app;
    return fs::path(".") / app;
}

bool DataDirectory::Ensure(const fs::path& dir, std::string& error) {
    std::error_code ec;
    // An existing folder is accepted here, with its permissions left as they are.
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the data folder " + dir.string() + ": " + ec.message();
        return false;
    }
    // Saves are the player's own: nobody else reads them.
    ::chmod(dir.c_str(), 0700);
    return true;
}

}  // namespace engine
