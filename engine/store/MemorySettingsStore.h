#pragma once

#include "engine/store/BufferedSettingsStore.h"

#include <string>

namespace engine {

// The headless twin: behaves like the SQLite store, but "storage" is a map in
// memory. Tests can start it from what an earlier store committed (a restart)
// and make commits fail to see how the game copes.
class MemorySettingsStore : public ABufferedSettingsStore {
public:
    explicit MemorySettingsStore(SettingsMap committed = {});

    // What a restart would find: the values of the last successful commit.
    const SettingsMap& Committed() const { return _committed; }

    // Makes every commit fail with this error until called with an empty text.
    void SimulateCommitFailure(std::string error) { _failure = std::move(error); }

protected:
    bool WriteChanges(const SettingsChanges& changes, std::string& error) override;

private:
    SettingsMap _committed;
    std::string _failure;
};

}  // namespace engine
