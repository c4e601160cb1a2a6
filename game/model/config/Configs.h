#pragma once

#include "game/model/config/AssetsConfig.h"
#include "game/model/config/CameraConfig.h"
#include "game/model/config/ConsentConfig.h"
#include "game/model/config/FacilitiesConfig.h"
#include "game/model/config/MapsConfig.h"
#include "game/model/config/PlayerParametersConfig.h"

#include <type_traits>

namespace game {

// One record of every configuration type, as ConfigsLoader reads them from the "Configs" folder.
// Filled once at start and not changed afterwards.
class Configs {
public:
    CameraConfig Camera;
    AssetsConfig Assets;
    MapsConfig Maps;
    FacilitiesConfig Facilities;
    PlayerParametersConfig PlayerParameters;
    ConsentConfig Consent;

    // The record of type T, for code that asks by type.
    template <class T>
    const T& Get() const {
        if constexpr (std::is_same_v<T, CameraConfig>) {
            return Camera;
        } else if constexpr (std::is_same_v<T, AssetsConfig>) {
            return Assets;
        } else if constexpr (std::is_same_v<T, MapsConfig>) {
            return Maps;
        } else if constexpr (std::is_same_v<T, FacilitiesConfig>) {
            return Facilities;
        } else if constexpr (std::is_same_v<T, PlayerParametersConfig>) {
            return PlayerParameters;
        } else if constexpr (std::is_same_v<T, ConsentConfig>) {
            return Consent;
        } else {
            static_assert(!sizeof(T), "not a configuration record");
        }
    }
};

}  // namespace game
