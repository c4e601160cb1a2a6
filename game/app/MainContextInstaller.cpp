#include "game/app/MainContextInstaller.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "game/app/MainContextRoot.h"

#include <memory>
#include <vector>

namespace game {

void MainContextInstaller::Awake() {
    if (!world().FindFirst<MainContextRoot>()) {
        engine::Object* systemPrefabs = LoadSystemPrefabs();
        engine::Object* mainRoot = Load<MainContextRoot>(false);
        // Only a scene root can be kept; keeping a nested root would keep its
        // whole hierarchy.
        if (mainRoot->transform().parent()) mainRoot->transform().SetParent(nullptr);
        world().scenes().DontDestroyOnLoad(mainRoot);
        systemPrefabs->transform().SetParent(&mainRoot->transform());
    }
    ContextLoad();
    OnAfterLoaded();
}

void MainContextInstaller::OnAfterLoaded() {
    engine::Object::Destroy(&object());
}

engine::Object* MainContextInstaller::LoadSystemPrefabs() {
    engine::Object* holder =
        world().CreateObject(SYSTEM_PREFABS, nullptr, &world().scenes().persistentScene());
    for (const auto& file : engine::Resources::ListFolder(SYSTEM_PREFABS)) {
        InstantiateSystemPrefab(file, *holder);
    }
    return holder;
}

void MainContextInstaller::InstantiateSystemPrefab(const std::filesystem::path& file,
                                                   engine::Object& holder) {
    engine::World& world = this->world();
    nlohmann::json json;
    std::string error;
    if (!engine::Resources::ReadJson(file, json, error)) {
        world.Fail("system object " + error);
        return;
    }
    engine::LoadContext load;
    load.file = engine::Resources::Display(file);
    // Build the whole tree first so references inside the file resolve before
    // any component wakes.
    const bool outer = !world.lifecycleSuspended();
    world.SuspendLifecycle();
    engine::Object* instance = nullptr;
    try {
        instance = engine::ObjectReader::ReadObject(json, &holder.transform(), nullptr, load, "");
        engine::ObjectReader::ResolveFixups(load);
    } catch (const std::exception& e) {
        error = load.file + ": " + e.what();
        if (instance) engine::Object::Destroy(instance);
        instance = nullptr;
    }
    world.ResumeLifecycle();
    if (!instance) {
        world.Fail("system object " + error);
        return;
    }
    engine::Log::Debug("system object: ", instance->name());
    if (outer) world.RunCreation(*instance);
}

engine::Object* MainContextInstaller::CreateSibling(const char* name) {
    engine::Transform* parent = transform().parent();
    return world().CreateObject(name, parent, parent ? nullptr : object().scene());
}

void MainContextInstaller::PlaceAfterInstaller(engine::Object& created, bool transferChilds) {
    created.transform().SetSiblingIndex(transform().GetSiblingIndex() + 1);
    if (!transferChilds) return;
    const std::vector<std::shared_ptr<engine::Object>> children = transform().children();
    for (const auto& child : children) child->transform().SetParent(&created.transform());
    // A scene load wakes an object's components before its children, so the
    // children of a waking installer have not woken yet; they wake under the
    // new root, after its context.
    if (world().lifecycleSuspended()) return;
    for (const auto& child : children) world().RunCreation(*child);
}

}  // namespace game
