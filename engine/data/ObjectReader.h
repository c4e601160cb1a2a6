#pragma once

#include "engine/core/Fwd.h"
#include "engine/data/FieldRegistry.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Builds objects from scene and template files. An object reads:
//   {"name": "Bench", "id": "bench", "active": true, "layer": 0,
//    "position": [x, y, z], "rotation": [pitch, yaw, roll], "scale": [x, y, z] | s,
//    "components": [{"type": "MeshRenderer", "enabled": true, ...fields}],
//    "children": [...],
//    "template": "Money/Bundle",               an instance of Templates/Money/Bundle.json
//    "overrides": [{"path": "Zone", "type": "FacilityZone", ...fields}]}
// A scene file is {"objects": [...]}; a template file is one object.
// Errors are DataError with "file: object/path: Component.field: problem".
class ObjectReader {
public:
    // Fills the scene from Scenes/NAME.json. The caller suspends the
    // lifecycle; references are resolved before this returns.
    static bool BuildScene(const std::string& name, Scene& scene, std::string& error);

    // Reads one object (and its children) under parent or as a root of scene.
    static Object* ReadObject(const nlohmann::json& j, Transform* parent, Scene* scene,
                              LoadContext& ctx, const std::string& parentPath);
    // Runs the pending references of a file; throws DataError.
    static void ResolveFixups(LoadContext& ctx);
};

}  // namespace engine
