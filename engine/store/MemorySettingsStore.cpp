/*
 * Stands in for storage with a map that changes only when a batch of changes is accepted.
 */
#include "engine/store/MemorySettingsStore.h"

namespace engine {

MemorySettingsStore::MemorySettingsStore(SettingsMap committed) : _committed(std::move(committed)) {
    ReplaceStoredValues(_committed);
}

bool MemorySettingsStore::WriteChanges(const SettingsChanges& changes, std::string& error) {
    // Tested before the loop, so a failing commit leaves the map untouched, as all-or-nothing
    // requires.
    if (!_failure.empty()) {
        error = _failure;
        return false;
    }
    for (const auto& [key, change] : changes) {
        if (change) {
            _committed.insert_or_assign(key, *change);
        } else {
            auto it = _committed.find(key);
            if (it != _committed.end()) _committed.erase(it);
        }
    }
    return true;
}

}  // namespace engine
