#pragma once

#include <filesystem>
#include <string>

namespace game {
class Configs;
}  // namespace game

namespace fuzz {

// Quiets the log (a refusal per input would drown the fuzzer's own lines) and
// registers every component type, once per process.
void Init();

// The repository's assets folder.
std::filesystem::path RepoAssets();

// A folder of this process's own under the system's temporary folder, made
// at first use and removed when the process exits.
std::filesystem::path Scratch();

// The configuration the game ships, loaded once; aborts if it does not load.
const game::Configs& ShippedConfigs();

void WriteFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace fuzz
