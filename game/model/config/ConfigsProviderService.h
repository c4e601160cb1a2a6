#pragma once

#include "game/model/config/Configs.h"
#include "game/model/config/ConfigsServiceBase.h"

namespace game {

// The configuration service MainContext binds: typed accessors over the
// loaded records, each a fresh lookup; nullptr when the record is missing.
class ConfigsProviderService : public ConfigsServiceBase {
public:
    using ConfigsServiceBase::ConfigsServiceBase;

    const game::CameraConfig* CameraConfig() const { return GetConfig<game::CameraConfig>(); }
    const game::AssetsConfig* AssetsConfig() const { return GetConfig<game::AssetsConfig>(); }
    const game::MapsConfig* MapsConfig() const { return GetConfig<game::MapsConfig>(); }
    const game::FacilitiesConfig* FacilitiesConfig() const {
        return GetConfig<game::FacilitiesConfig>();
    }
    const game::PlayerParametersConfig* PlayerParametersConfig() const {
        return GetConfig<game::PlayerParametersConfig>();
    }
};

}  // namespace game
