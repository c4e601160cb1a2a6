#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The repository's assets folder, found from this file's place in the tree.
inline std::filesystem::path RepositoryAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

// The text of a shipped content file (path relative to the assets folder);
// empty when it does not read.
inline std::string RepositoryText(const std::filesystem::path& relative) {
    std::ifstream in(RepositoryAssets() / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testing_support
