/*
 * Shared set-up for the fuzz targets. The costly steps sit in function-local statics, so they run
 * at the first call and later inputs reuse the result.
 */
#include "FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/data/FieldRegistry.h"
#include "game/app/GameComponents.h"
#include "game/model/config/ConfigsLoader.h"

#include <unistd.h>

#include <cstdlib>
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

const game::Configs& ShippedConfigs() {
    static game::Configs configs = [] {
        game::Configs c;
        std::string error;
        if (!game::ConfigsLoader::Load(RepoAssets() / "Resources" / "Configs", c, error))
            std::abort();
        return c;
    }();
    return configs;
}

std::filesystem::path Scratch() {
    // Never destroyed, so the exit handler that removes it can still read it.
    static const std::filesystem::path* dir = [] {
        auto* d = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                            ("uptown-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*d);
        // atexit takes a plain function, so the lambda captures nothing and reaches the folder
        // through the static dir.
        std::atexit([] {
            std::error_code ec;
            // The error_code overload reports a failed removal without throwing, which would end
            // the process from an exit handler.
            std::filesystem::remove_all(*dir, ec);
        });
        return d;
    }();
    return *dir;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // Truncating leaves no tail of a longer earlier input, and the temporary stream closes at the
    // end of the statement, so a reader called next sees the written bytes.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace fuzz
