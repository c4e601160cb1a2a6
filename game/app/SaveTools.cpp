#include "game/app/SaveTools.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsExport.h"
#include "engine/store/SettingsStore.h"
#include "game/model/MapsModelSave.h"
#include "game/model/PlayerParametersModelSave.h"
#include "game/model/ProgressionModelSave.h"
#include "game/model/StorageModelSave.h"
#include "game/model/TutorialModelSave.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace game {

namespace {
std::string Text(const engine::ISettingsStore& store) {
    // Stored texts that are not valid UTF-8 must not stop the dump.
    return engine::DumpAll(store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
           "\n";
}
template <class T>
std::optional<std::string> CheckRecord(const nlohmann::json& value) {
    if (!value.is_string()) return std::string("expected the record's JSON text");
    nlohmann::json doc = nlohmann::json::parse(value.get<std::string>(), nullptr, false);
    if (doc.is_discarded()) return std::string("not valid JSON");
    T record;
    std::string error;
    if (!record.Deserialize(doc, error)) return error;
    return std::nullopt;
}

// Every saved record must read back as its type; other keys are plain values.
std::optional<std::string> ValidateEntry(const std::string& key, const nlohmann::json& value) {
    if (key == MapsModelSave::Key) return CheckRecord<MapsModelSave>(value);
    if (key == PlayerParametersModelSave::Key) return CheckRecord<PlayerParametersModelSave>(value);
    if (key == ProgressionModelSave::Key) return CheckRecord<ProgressionModelSave>(value);
    if (key == StorageModelSave::Key) return CheckRecord<StorageModelSave>(value);
    if (key == TutorialModelSave::Key) return CheckRecord<TutorialModelSave>(value);
    return std::nullopt;
}
}  // namespace

bool SaveTools::RecordParses(const std::string& key, const engine::SettingValue& value) {
    nlohmann::json entry;
    std::visit([&](const auto& v) { entry = v; }, value);
    return !ValidateEntry(key, entry);
}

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
    if (!engine::ImportAll(store, j, ValidateEntry, error)) {
        engine::Log::Error("save not restored: ", error);
        return 1;
    }
    engine::Log::Info("save restored from ", file);
    return 0;
}

}  // namespace game
