#pragma once

#include "game/model/ModelFwd.h"

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace game {

// Loads the configuration records of the resources folder "Configs" once, at
// construction, and hands them out by type. A folder that does not read
// (logged with the file and field at fault) leaves the service without
// records, so every lookup finds nothing.
class ConfigsServiceBase {
public:
    static constexpr const char* CONFIGS_PREFABS = "Configs";

    // Reads Resources/Configs of the content root.
    ConfigsServiceBase();
    // Reads the given folder instead.
    explicit ConfigsServiceBase(const std::filesystem::path& folder);
    virtual ~ConfigsServiceBase() = default;

    // The first record of type T, or nullptr when there is none. Valid for the
    // service's life.
    template <class T>
    const T* GetConfig() const {
        for (const auto& entry : _availableConfigs) {
            if (entry.Type == typeid(T)) return static_cast<const T*>(entry.Record.get());
        }
        return nullptr;
    }

    size_t ConfigCount() const { return _availableConfigs.size(); }
    // Every record as one set (nullptr when the folder did not read).
    const std::shared_ptr<const Configs>& All() const { return _all; }
    // Why the folder did not read; empty when it did.
    const std::string& error() const { return _error; }

protected:
    struct DataAsset {
        std::type_index Type;
        std::shared_ptr<const void> Record;
    };
    // In load order; filled once and never changed.
    std::vector<DataAsset> _availableConfigs;
    std::shared_ptr<const Configs> _all;
    std::string _error;

private:
    void LoadFolder(const std::filesystem::path& folder);
};

}  // namespace game
