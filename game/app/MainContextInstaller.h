#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <filesystem>

namespace game {

// Wakes with its scene and brings up the contexts: the system objects and
// the main context the first time (no MainContextRoot exists yet), then the
// scene's own context (ContextLoad), then removes itself (OnAfterLoaded).
class MainContextInstaller : public engine::Component {
public:
    // The resources folder of the system objects.
    static constexpr const char* SYSTEM_PREFABS = "SystemPrefabs";

protected:
    void Awake() override;
    virtual void ContextLoad() = 0;
    // Destroys the installer's own object (at the end of the frame).
    virtual void OnAfterLoaded();

    // Instantiates every template of Resources/SystemPrefabs (file-name order)
    // under a new kept object named "SystemPrefabs", which it returns. Each
    // template's context root starts its context as it is instantiated.
    engine::Object* LoadSystemPrefabs();

    // A new object named after T's full type name, carrying T (whose context
    // starts and launches at once), placed right after the installer among its
    // siblings. With `transferChilds` the installer's children move under it,
    // in order, and wake there.
    template <class T>
    engine::Object* Load(bool transferChilds) {
        engine::Object* created = CreateSibling(T::FullTypeName);
        created->AddComponent<T>();
        PlaceAfterInstaller(*created, transferChilds);
        return created;
    }

private:
    engine::Object* CreateSibling(const char* name);
    void PlaceAfterInstaller(engine::Object& created, bool transferChilds);
    void InstantiateSystemPrefab(const std::filesystem::path& file, engine::Object& holder);
};

}  // namespace game
