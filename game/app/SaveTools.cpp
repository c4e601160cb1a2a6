#include "game/app/SaveTools.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsExport.h"
#include "engine/store/SettingsStore.h"

#include <fstream>
#include <sstream>

namespace game {

namespace {
std::string Text(const engine::ISettingsStore& store) {
    // Stored texts that are not valid UTF-8 must not stop the dump.
    return engine::DumpAll(store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
}  // namespace

int SaveTools::Dump(const engine::ISettingsStore& store, std::FILE* out) {
    std::string text = Text(store);
    std::fwrite(text.data(), 1, text.size(), out);
    return 0;
}

int SaveTools::Export(const engine::ISettingsStore& store, const std::string& file) {
    std::ofstream o(file, std::ios::binary | std::ios::trunc);
    o << Text(store);
    if (!o.good()) {
        engine::Log::Error("cannot write ", file);
        return 1;
    }
    return 0;
}

int SaveTools::Import(engine::ISettingsStore& store, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("cannot read ", file);
        return 1;
    }
    std::stringstream s;
    s << in.rdbuf();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(s.str());
    } catch (const std::exception& e) {
        engine::Log::Error(file, " is not valid JSON: ", e.what());
        return 1;
    }
    std::string error;
    if (!engine::ImportAll(store, j, nullptr, error)) {
        engine::Log::Error("save not restored: ", error);
        return 1;
    }
    engine::Log::Info("save restored from ", file);
    return 0;
}

}  // namespace game
