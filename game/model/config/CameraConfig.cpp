/*
 * Looks up camera settings by scene and sub-index in a list that is read from JSON or set
 * directly. The lookup returns a reference into that list, so replacing the list invalidates
 * results handed out before.
 */
#include "game/model/config/CameraConfig.h"

#include "engine/data/JsonRead.h"

#include <utility>

namespace game {

const CameraForScene& CameraConfig::GetSceneCameraData(int32_t scene, int32_t index) const {
    static const CameraForScene fallback;
    if (_scenesConfigs.empty()) return fallback;
    const CameraForScene* firstOfScene = nullptr;
    for (const CameraForScene& entry : _scenesConfigs) {
        if (entry.Scene != scene) continue;
        if (index == -1) return entry;
        if (entry.SceneSubID == index) return entry;
        // Remembered in case no sub-index matches: if a scene has entries 0 and 1, in that order,
        // asking for 5 gives entry 0.
        if (!firstOfScene) firstOfScene = &entry;
    }
    return firstOfScene ? *firstOfScene : _scenesConfigs.front();
}

void CameraConfig::SetScenesConfigs(std::vector<CameraForScene> entries) {
    _scenesConfigs = std::move(entries);
}

void CameraConfig::Read(const engine::JsonRead& at) {
    at.GetList("ScenesConfigs", _scenesConfigs,
               [](const engine::JsonRead& element, CameraForScene& entry) { entry.Read(element); });
    if (at.Ok() && _scenesConfigs.empty()) at.FailAt("ScenesConfigs", "needs at least one entry");
}

}  // namespace game
