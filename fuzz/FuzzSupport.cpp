#include "FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/data/FieldRegistry.h"
#include "game/app/GameComponents.h"

#include <unistd.h>

#include <fstream>

namespace fuzz {

void Init() {
    static bool done = [] {
        engine::Log::SetLevel(engine::LogLevel::Off);
        game::RegisterGameComponents(engine::FieldRegistry::Get());
        return true;
    }();
    (void)done;
}

std::filesystem::path RepoAssets() {
    return UPTOWN_ASSETS;
}

std::filesystem::path Scratch() {
    static std::filesystem::path dir = [] {
        std::filesystem::path d =
            std::filesystem::temp_directory_path() / ("uptown-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace fuzz
