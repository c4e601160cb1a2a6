#pragma once

#include "engine/store/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Checks one entry's contents before an import writes anything: answers an
// error text to refuse it, or nullopt to accept.
using SettingsValidator =
    std::function<std::optional<std::string>(const std::string& key, const nlohmann::json& value)>;

enum class SettingsImportMode : int32_t {
    Replace = 0,  // afterwards the store holds exactly the imported keys
    Merge = 1,    // keys the import does not name are kept
};

// Every key as stored, one JSON object: strings as JSON strings exactly as
// stored (a record's JSON text stays a string), integers and floats as JSON
// numbers (floats always read back as floats). A stored string that is not
// UTF-8 makes nlohmann's dump() throw; dump with error_handler_t::replace
// where that must not stop the caller.
nlohmann::json DumpAll(const ISettingsStore& store);

// The checks of ImportAll without the writing: true when ImportAll would
// accept every entry, else false with the first refusal in `error`.
bool CheckAll(const nlohmann::json& save, const SettingsValidator& validator, std::string& error);

// Writes a dump back: all of it or nothing. First checks every entry (a string
// or a number that fits in 64 bits, then `validator`, which may be empty) and
// refuses on the first bad key in key order, naming it in `error`. Then writes
// and flushes; false with `error` when the flush fails, and the store's file is
// then untouched (the values stay pending in memory).
bool ImportAll(ISettingsStore& store, const nlohmann::json& save,
               const SettingsValidator& validator, std::string& error,
               SettingsImportMode mode = SettingsImportMode::Replace);

}  // namespace engine
