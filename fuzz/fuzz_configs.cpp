// The balance configuration loader. The first byte picks what reads the rest:
// one record type's reader on the text as a file's record (most inputs, since
// a whole folder is slow to read), or the whole loader over the shipped folder
// with one file replaced by the text. Any text loads or is refused with a
// message.
#include "FuzzSupport.h"

#include "engine/data/JsonRead.h"
#include "game/model/config/ConfigsLoader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    std::vector<fs::path> files;
    std::vector<std::string> texts;
};

const Folder& Shipped() {
    static Folder folder = [] {
        Folder f;
        f.path = fuzz::Scratch() / "Configs";
        fs::create_directories(f.path);
        std::vector<fs::path> shipped;
        for (const auto& entry :
             fs::directory_iterator(fuzz::RepoAssets() / "Resources" / "Configs")) {
            if (entry.path().extension() == ".json") shipped.push_back(entry.path());
        }
        // In name order, so a seed's first byte names the same file everywhere.
        std::sort(shipped.begin(), shipped.end());
        for (const fs::path& path : shipped) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            f.files.push_back(f.path / path.filename());
            f.texts.push_back(s.str());
            fuzz::WriteFile(f.files.back(), f.texts.back());
        }
        if (f.files.empty()) std::abort();
        return f;
    }();
    return folder;
}

// One record's reader, as the loader runs it on a file that names its type.
void ReadOneRecord(uint8_t which, const std::string& text) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return;
    document.erase("type");
    game::Configs configs;
    const engine::JsonRead at(document, "Fuzz.json");
    switch (which % 6) {
        case 0:
            configs.Camera.Read(at);
            break;
        case 1:
            configs.Assets.Read(at);
            break;
        case 2:
            configs.Maps.Read(at);
            break;
        case 3:
            configs.Facilities.Read(at);
            break;
        case 4:
            configs.PlayerParameters.Read(at);
            break;
        case 5:
            configs.Consent.Read(at);
            break;
    }
    if (at.Ok()) at.FailOnUnreadMembers();
}

void LoadFolder(uint8_t which, const std::string& text) {
    const Folder& folder = Shipped();
    const size_t file = which % folder.files.size();
    fuzz::WriteFile(folder.files[file], text);
    game::Configs configs;
    std::string error;
    const bool ok = game::ConfigsLoader::Load(folder.path, configs, error);
    if (ok != error.empty()) std::abort();
    fuzz::WriteFile(folder.files[file], folder.texts[file]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 0xe0) == 0xe0) {
        LoadFolder(data[0] & 0x1f, text);
    } else {
        ReadOneRecord(data[0], text);
    }
    return 0;
}
