#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// The frame, in order. Hooks of the engine's services run in their phase;
// component updates and routines are the World's own.
enum class Phase : int32_t {
    Input = 0,    // poll input, run the UI event system
    Physics = 1,  // physics step, trigger enter/exit
    // (Update of every component)
    // (routines that waited)
    Tween = 2,  // tweens, particles
    // (LateUpdate of every component)
    Late = 3,        // late services
    EndOfFrame = 4,  // after deferred destruction and scene loads: store commit
    Render = 5,
};

// Owns every scene object and runs the frame. One World is current at a time
// (tests make their own); engine services reach it through World::Current().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // Creates an active object under the parent, or as a root of the scene
    // (the active scene by default).
    Object* CreateObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);

    // Runs one frame with the given unscaled frame time (seconds).
    void Step(double unscaledDelta);

    using HookId = int64_t;
    HookId AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    SceneManager& scenes() { return *_scenes; }
    Scheduler& scheduler() { return _scheduler; }
    // Routines that belong to no component and live for the whole run.
    RoutineHandle StartRoutine(Routine routine) {
        return _scheduler.Start(std::move(routine), this);
    }

    // Views get their collaborators from this before Awake.
    void SetInjector(std::function<void(Component&)> injector) { _injector = std::move(injector); }

    template <class T>
    T* FindFirst() const {
        for (Component* c : _components) {
            if (c->_destroyRequested || !c->object().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    // Active components of type T in creation order. The first search for a
    // type walks every component; from then on the World keeps that type's
    // components as they come and go, so a search walks only them.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (Component* c : ComponentsOf<T>()) {
            if (c->_destroyRequested || !c->object().activeInHierarchy()) continue;
            out.push_back(dynamic_cast<T*>(c));
        }
        return out;
    }
    Object* FindObject(const std::string& name) const;

    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return _quitRequested; }
    int exitCode() const { return _exitCode; }
    // Logs a fatal data error and ends the run with a failure code.
    void Fail(const std::string& message);

    size_t componentCount() const { return _components.size(); }

    // Engine services installed for this World (input, UI, render, tweens, and
    // the state a run owns: touches, registries, bindings) live exactly as long
    // as it; they go after the scenes, newest first. A service asked for while
    // the others go is made anew and goes with them.
    template <class T>
    T& Own(std::unique_ptr<T> service) {
        T* raw = service.get();
        _services.push_back({TypeKey<T>(), std::shared_ptr<void>(std::move(service))});
        return *raw;
    }
    // The service of exactly type T (the newest if owned twice), or nullptr.
    template <class T>
    T* TryService() const {
        const void* key = TypeKey<T>();
        for (auto it = _services.rbegin(); it != _services.rend(); ++it) {
            if (it->type == key) return static_cast<T*>(it->service.get());
        }
        return nullptr;
    }
    // The service of type T, made on first use (from this World if it takes one).
    template <class T>
    T& Service() {
        if (T* found = TryService<T>()) return *found;
        if constexpr (std::is_constructible_v<T, World&>) {
            return Own(std::make_unique<T>(*this));
        } else {
            return Own(std::make_unique<T>());
        }
    }
    // The same, held weakly: reads empty once the World has let it go.
    template <class T>
    std::weak_ptr<T> WeakService() {
        T* service = &Service<T>();
        for (auto& s : _services) {
            if (s.service.get() == service) return std::static_pointer_cast<T>(s.service);
        }
        return {};
    }

    // --- used by Object, Transform and scene loading ---
    void Reparent(Object& obj, Transform* newParent);
    void RegisterComponent(Component& c);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void RequestDestroy(Object& obj);
    void RequestDestroy(Component& c);
    // While suspended, new components get no Awake/OnEnable; scene loading
    // builds a whole tree first and then runs RunCreation on its roots.
    void SuspendLifecycle() { ++_lifecycleSuspended; }
    void ResumeLifecycle() { --_lifecycleSuspended; }
    bool lifecycleSuspended() const { return _lifecycleSuspended > 0; }
    void RunCreation(Object& root);
    void AddRoot(Object& obj, Scene& scene);
    void DestroySceneObjects(Scene& scene);

private:
    // One address per type, so that finding a type is a pointer compare (a
    // type_info compare may compare names). The program is linked as one,
    // so each type has one.
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    struct TypeList {
        const void* type;
        bool (*matches)(Component*);
        std::vector<Component*> members;  // creation order, destroyed ones dropped
    };
    template <class T>
    const std::vector<Component*>& ComponentsOf() const {
        const void* key = TypeKey<T>();
        for (const TypeList& list : _typeLists) {
            if (list.type == key) return list.members;
        }
        TypeList& list = _typeLists.emplace_back(
            TypeList{key, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, {}});
        for (Component* c : _components) {
            if (list.matches(c)) list.members.push_back(c);
        }
        return list.members;
    }

    void RunHooks(Phase phase);
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroys();
    void DestroyNow(Object& obj);
    void DestroyComponentNow(Component& c);
    void Compact();

    std::unique_ptr<SceneManager> _scenes;
    struct OwnedService {
        const void* type;  // TypeKey of the service's type
        std::shared_ptr<void> service;
    };
    std::vector<OwnedService> _services;
    Scheduler _scheduler;
    Scheduler* _previousScheduler = nullptr;
    World* _previous = nullptr;
    std::vector<Component*> _components;  // creation order
    // A deque: a list's members stay where they are while others are added.
    mutable std::deque<TypeList> _typeLists;
    // The same, less those found to have no Update / LateUpdate or already
    // started: what the per-frame passes walk.
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _pendingStart;
    std::vector<Ref<Object>> _pendingObjects;
    std::vector<std::weak_ptr<Component>> _pendingComponents;
    struct Hook {
        HookId id;
        Phase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> _hooks;
    HookId _nextHook = 1;
    std::function<void(Component&)> _injector;
    int _lifecycleSuspended = 0;
    bool _needsCompact = false;
    bool _quitRequested = false;
    int _exitCode = 0;
};

}  // namespace engine
