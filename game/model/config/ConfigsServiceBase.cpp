/*
 * Fills the service from one folder. Both constructors end in LoadFolder, which either keeps the
 * loader's message or publishes the finished set and registers a typed pointer to its records, the
 * entries GetConfig later searches.
 */
#include "game/model/config/ConfigsServiceBase.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/model/config/ConfigsLoader.h"

namespace game {

ConfigsServiceBase::ConfigsServiceBase()
    : ConfigsServiceBase(engine::Resources::Root() / "Resources" / CONFIGS_PREFABS) {}

ConfigsServiceBase::ConfigsServiceBase(const std::filesystem::path& folder) {
    LoadFolder(folder);
}

void ConfigsServiceBase::LoadFolder(const std::filesystem::path& folder) {
    auto configs = std::make_shared<Configs>();
    std::string error;
    // The loader fills a local set, so a failed read publishes nothing half-filled: _all stays
    // null and the entries stay empty.
    if (!ConfigsLoader::Load(folder, *configs, error)) {
        _error = error;
        engine::Log::Error("configs: ", error);
        return;
    }
    // Each entry aliases its record into the one shared set, which lives as
    // long as any entry.
    std::shared_ptr<const Configs> all = configs;
    _all = all;
    auto add = [&](std::type_index type, const void* record) {
        _availableConfigs.push_back({type, std::shared_ptr<const void>(all, record)});
    };
    // GetConfig casts the untyped pointer back by this type, so the typeid and the member on a
    // line must belong together.
    add(typeid(CameraConfig), &all->Camera);
    add(typeid(AssetsConfig), &all->Assets);
    add(typeid(MapsConfig), &all->Maps);
    add(typeid(FacilitiesConfig), &all->Facilities);
    add(typeid(PlayerParametersConfig), &all->PlayerParameters);
    add(typeid(ConsentConfig), &all->Consent);
}

}  // namespace game
