#pragma once

#include "engine/core/Fwd.h"
#include "game/model/config/CameraForScene.h"

#include <cstdint>
#include <vector>

namespace game {

// Camera settings per scene, read by the follow camera.
class CameraConfig {
public:
    // `index` -1 (no index): the first entry of `scene`. Otherwise the first entry of `scene`
    // with SceneSubID `index`, else the first entry of `scene`. Nothing matched: the first entry.
    // An empty list gives default settings rather than failing; the loader refuses it anyway.
    const CameraForScene& GetSceneCameraData(int32_t scene, int32_t index) const;

    const std::vector<CameraForScene>& ScenesConfigs() const { return _scenesConfigs; }
    void SetScenesConfigs(std::vector<CameraForScene> entries);

    // Refuses an empty list.
    void Read(const engine::JsonRead& at);

private:
    std::vector<CameraForScene> _scenesConfigs;
};

}  // namespace game
