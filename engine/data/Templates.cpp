/*
 * Turns template files into scene objects. Load parses a file once and keeps the JSON in a
 * process-wide cache; Build reads an object from it, and both Instantiate overloads wrap Build
 * with the lifecycle suspended, then run creation on the finished object.
 */
#include "engine/data/Templates.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::string, nlohmann::json>& Cache() {
    static std::unordered_map<std::string, nlohmann::json> cache;
    return cache;
}

// Only successes are cached, under the name as passed, so a failed template is looked up again on
// the next call.
const nlohmann::json* Load(const std::string& name, std::string& error) {
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it != cache.end()) return &it->second;
    auto file = ResolveContentName(Resources::Root() / "Templates", name, ".json", error);
    if (!file) {
        error = "template " + error;
        return nullptr;
    }
    nlohmann::json j;
    if (!Resources::ReadJson(*file, j, error)) return nullptr;
    // Elements of an unordered_map keep their address when it grows, so the pointer outlives later
    // loads; ClearCache ends it.
    return &cache.emplace(name, std::move(j)).first->second;
}
}  // namespace

bool Templates::Exists(const std::string& name) {
    std::string error;
    return Load(name, error) != nullptr;
}

void Templates::ClearCache() {
    Cache().clear();
}

Object* Templates::Build(const std::string& name, Transform* parent, Scene* scene,
                         std::string& error) {
    const nlohmann::json* j = Load(name, error);
    if (!j) return nullptr;
    LoadContext ctx;
    ctx.file = "Templates/" + name + ".json";
    Object* obj = nullptr;
    try {
        obj = ObjectReader::ReadObject(*j, parent, scene, ctx, "");
        ObjectReader::ResolveFixups(ctx);
    } catch (const std::exception& e) {
        error = ctx.file + ": " + e.what();
        // Set only when ReadObject returned and ResolveFixups then threw; the half-linked object
        // must not stay in the scene.
        if (obj) Object::Destroy(obj);
        return nullptr;
    }
    return obj;
}

Object* Templates::Instantiate(const std::string& name, Transform* parent) {
    World& world = World::Current();
    // Sampled before suspending. If the lifecycle was already suspended, this call is nested, and
    // running creation is left to whoever suspended it.
    bool outer = !world.lifecycleSuspended();
    world.SuspendLifecycle();
    std::string error;
    Object* obj = Build(name, parent, nullptr, error);
    world.ResumeLifecycle();
    if (!obj) {
        Log::Error("template ", name, ": ", error);
        return nullptr;
    }
    if (outer) world.RunCreation(*obj);
    return obj;
}

Object* Templates::Instantiate(const std::string& name, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    World& world = World::Current();
    bool outer = !world.lifecycleSuspended();
    world.SuspendLifecycle();
    std::string error;
    Object* obj = Build(name, parent, nullptr, error);
    // Placed while still suspended, so creation code run below already sees the final position and
    // rotation.
    if (obj) obj->transform().SetPositionAndRotation(position, rotation);
    world.ResumeLifecycle();
    if (!obj) {
        Log::Error("template ", name, ": ", error);
        return nullptr;
    }
    if (outer) world.RunCreation(*obj);
    return obj;
}

}  // namespace engine
