/*
 * Turns a settings store into one JSON object and back. Export copies each value under its own
 * JSON type; import and the dry check share one conversion pass that builds a list of typed values
 * and stops at the first refusal. Only when that list is complete does import touch the store: in
 * Replace mode the deletions, then the sets, then one flush to bring them to storage.
 */
#include "engine/store/SettingsExport.h"

#include <limits>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The stored value for a JSON entry, or an error text.
std::optional<std::string> ToValue(const nlohmann::json& entry, SettingValue& out) {
    switch (entry.type()) {
        case nlohmann::json::value_t::string:
            out = entry.get<std::string>();
            return std::nullopt;
        case nlohmann::json::value_t::number_integer:
            out = entry.get<int64_t>();
            return std::nullopt;
        case nlohmann::json::value_t::number_unsigned:
            // Parsed non-negative integers arrive as unsigned, so this is their usual path:
            // 9223372036854775807 passes, while 9223372036854775808 is refused instead of wrapping
            // to a negative number.
            if (entry.get<uint64_t>() >
                static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                return "integer " + entry.dump() + " does not fit in 64 bits";
            }
            out = static_cast<int64_t>(entry.get<uint64_t>());
            return std::nullopt;
        case nlohmann::json::value_t::number_float:
            out = entry.get<double>();
            return std::nullopt;
        default:
            return std::string("must be a string or a number, not ") + entry.type_name();
    }
}

// Every entry as it would be stored; false on the first refused one.
bool ConvertAll(const nlohmann::json& save, const SettingsValidator& validator,
                std::vector<std::pair<std::string, SettingValue>>& entries, std::string& error) {
    if (!save.is_object()) {
        error = std::string("a save must be one JSON object, not ") + save.type_name();
        return false;
    }
    entries.reserve(save.size());
    for (const auto& [key, entry] : save.items()) {
        SettingValue value;
        std::optional<std::string> problem = ToValue(entry, value);
        // The validator sees only entries whose type was accepted; an empty one is skipped, since
        // calling it would throw.
        if (!problem && validator) problem = validator(key, entry);
        if (problem) {
            error = "\"" + key + "\": " + *problem;
            return false;
        }
        entries.emplace_back(key, std::move(value));
    }
    return true;
}

}  // namespace

nlohmann::json DumpAll(const ISettingsStore& store) {
    nlohmann::json dump = nlohmann::json::object();
    for (const std::string& key : store.Keys()) {
        const SettingValue* value = store.Find(key);
        if (!value) continue;
        // The alternative held picks the JSON type, so a double 2.0 stays a float and does not
        // come back as an int64_t.
        std::visit([&](const auto& v) { dump[key] = v; }, *value);
    }
    return dump;
}

bool CheckAll(const nlohmann::json& save, const SettingsValidator& validator, std::string& error) {
    std::vector<std::pair<std::string, SettingValue>> entries;
    return ConvertAll(save, validator, entries, error);
}

bool ImportAll(ISettingsStore& store, const nlohmann::json& save,
               const SettingsValidator& validator, std::string& error, SettingsImportMode mode) {
    // Everything is checked before the first write, so a refusal changes nothing.
    std::vector<std::pair<std::string, SettingValue>> entries;
    if (!ConvertAll(save, validator, entries, error)) return false;

    if (mode == SettingsImportMode::Replace) {
        // Keys() returns its own vector, so deleting inside the loop does not disturb the
        // iteration.
        for (const std::string& key : store.Keys()) {
            if (!save.contains(key)) store.DeleteKey(key);
        }
    }
    for (auto& [key, value] : entries) store.Set(key, std::move(value));
    // Reads already see the new values here; a false result concerns storage only.
    if (!store.Flush()) {
        error = "could not write the imported settings: " + store.LastCommitError();
        return false;
    }
    return true;
}

}  // namespace engine
