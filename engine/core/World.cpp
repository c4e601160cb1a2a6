/*
 * Drives the frame and carries objects and components from creation to destruction. Step advances
 * the clocks, then runs hook phases, Start and Update, waiting routines, LateUpdate, deferred
 * destruction and scene requests in a fixed order. Objects are owned through shared pointers in
 * their parent's child list or their scene's root list, while the component registry and per-frame
 * lists hold raw pointers. That is why destruction is queued during the frame, and why Compact
 * clears destroyed components from those lists before their objects let go of them.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
World* g_current = nullptr;
}

// Worlds nest like a stack: each remembers the World and scheduler it replaced, so they must be
// destroyed in reverse order of construction. Both are switched before the SceneManager is built,
// so its constructor already finds this World current.
World::World() {
    _previous = g_current;
    g_current = this;
    _previousScheduler = Scheduler::Current();
    Scheduler::Current() = &_scheduler;
    Time::Mutable() = Time::State{};
    _scenes = std::make_unique<SceneManager>(*this);
}

World::~World() {
    _scheduler.Clear();
    // Scenes go first so components can still reach the World in OnDestroy.
    for (Scene* s : _scenes->loadedScenes()) DestroySceneObjects(*s);
    DestroySceneObjects(_scenes->persistentScene());
    Compact();
    // Out of the list before it goes: a destructor that asks for a service
    // finds only living ones.
    while (!_services.empty()) {
        std::shared_ptr<void> last = std::move(_services.back().service);
        _services.pop_back();
        last.reset();
    }
    // The scene manager outlasts the services, and this World stays current until both are gone,
    // so a service's destructor can still reach the scenes.
    _scenes.reset();
    g_current = _previous;
    Scheduler::Current() = _previousScheduler;
}

// Needs a living World; code that may run without one uses CurrentOrNull.
World& World::Current() {
    return *g_current;
}
World* World::CurrentOrNull() {
    return g_current;
}

// The returned pointer does not own the object; the parent's child list or the scene's root list
// does. With a parent, the scene argument is ignored and _scene is left unset, since only roots
// record their scene here. A child of an inactive parent starts inactive.
Object* World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    auto obj = std::make_shared<Object>(*this, std::move(name));
    Object* raw = obj.get();
    if (parent) {
        raw->_transform._parent = parent;
        parent->_children.push_back(obj);
        raw->_activeInHierarchy = parent->object().activeInHierarchy();
    } else {
        Scene* target = scene ? scene : _scenes->activeScene();
        if (!target) target = &_scenes->persistentScene();
        raw->_scene = target;
        target->_roots.push_back(obj);
        raw->_activeInHierarchy = true;
    }
    return raw;
}

void World::AddRoot(Object& obj, Scene& scene) {
    obj._scene = &scene;
    scene._roots.push_back(obj.shared_from_this());
}

// Objects that have components are tried first, in registration order, and only then the scene
// trees. With two active objects of the same name, one with a component is therefore found before
// a bare one that stands earlier in the tree.
Object* World::FindObject(const std::string& name) const {
    for (Component* c : _components) {
        if (c->object().name() == name && c->object().activeInHierarchy()) return &c->object();
    }
    std::vector<Scene*> scenes = _scenes->loadedScenes();
    scenes.push_back(&_scenes->persistentScene());
    std::function<Object*(const std::vector<std::shared_ptr<Object>>&)> search =
        [&](const std::vector<std::shared_ptr<Object>>& list) -> Object* {
        for (auto& o : list) {
            if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
            if (o->name() == name) return o.get();
            if (Object* f = search(o->transform().children())) return f;
        }
        return nullptr;
    };
    for (Scene* s : scenes) {
        if (Object* f = search(s->roots())) return f;
    }
    return nullptr;
}

// Changes links and active state, not the local placement. The self pointer keeps the object alive
// between the erase from its old list and the insertion into the new one. The scene is read before
// the links change, so an object that becomes a root lands in the scene it reported until then.
void World::Reparent(Object& obj, Transform* newParent) {
    std::shared_ptr<Object> self = obj.shared_from_this();
    Transform& t = obj._transform;
    Scene* scene = obj.scene();
    if (t._parent) {
        auto& list = t._parent->_children;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
    } else if (scene) {
        auto& list = scene->_roots;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
    }
    t._parent = newParent;
    if (newParent) {
        newParent->_children.push_back(self);
        obj._scene = nullptr;
    } else {
        Scene* target = scene ? scene : _scenes->activeScene();
        if (!target) target = &_scenes->persistentScene();
        obj._scene = target;
        target->_roots.push_back(self);
    }
    bool parentActive = newParent ? newParent->object().activeInHierarchy() : true;
    obj.UpdateActiveInHierarchy(parentActive);
}

// Must run after the component is fully constructed: matches uses dynamic_cast, which inside a
// base constructor would not see the derived type. Type lists made later pick the component up
// from _components.
void World::RegisterComponent(Component& c) {
    _components.push_back(&c);
    for (TypeList& list : _typeLists) {
        if (list.matches(&c)) list.members.push_back(&c);
    }
    _updaters.push_back(&c);
    _lateUpdaters.push_back(&c);
    _pendingStart.push_back(&c);
}

// Injection and Awake happen once, OnEnable on each change to enabled. Flags are set before the
// calls, so a callback that comes back here does not repeat them. Awake runs even for a disabled
// component, and the OnEnable test follows it because Awake may change the state. Set the injector
// early: _injected is set even when there is none.
void World::ActivateComponent(Component& c) {
    if (c._destroyed) return;
    if (!c._injected) {
        c._injected = true;
        if (_injector) _injector(c);
    }
    if (!c._awoken) {
        c._awoken = true;
        c.Awake();
    }
    if (c._enabled && !c._enabledState && c.object().activeInHierarchy() && !c._destroyed) {
        c._enabledState = true;
        c.OnEnable();
    }
}

void World::DeactivateComponent(Component& c) {
    if (!c._enabledState) return;
    c._enabledState = false;
    _scheduler.StopAllOf(&c);
    c.OnDisable();
}

// Walks by index and holds shared pointers because Awake may add components or children and
// reallocate the vectors. An object's own components are activated before those of its children.
void World::RunCreation(Object& root) {
    if (!root.activeInHierarchy()) return;
    for (size_t i = 0; i < root._components.size(); ++i) {
        std::shared_ptr<Component> c = root._components[i];
        ActivateComponent(*c);
    }
    for (size_t i = 0; i < root._transform._children.size(); ++i) {
        std::shared_ptr<Object> child = root._transform._children[i];
        RunCreation(*child);
    }
}

World::HookId World::AddHook(Phase phase, std::function<void()> hook) {
    HookId id = _nextHook++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

// Blanks the entry instead of erasing it, so indices stay valid when a hook removes itself or
// another during RunHooks. Step erases the blanks at its end.
void World::RemoveHook(HookId id) {
    for (auto& h : _hooks) {
        if (h.id == id) h.fn = nullptr;
    }
}

void World::RunHooks(Phase phase) {
    for (size_t i = 0; i < _hooks.size(); ++i) {
        if (_hooks[i].phase != phase || !_hooks[i].fn) continue;
        auto fn = _hooks[i].fn;  // a hook may add hooks
        fn();
    }
}

void World::Step(double unscaledDelta) {
    Time::State& t = Time::Mutable();
    t.frameCount += 1;
    t.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    // With unscaledDelta 0.02 and timeScale 0.5, deltaTime is 0.01 and unscaledDeltaTime 0.02. A
    // timeScale of 0 still runs the whole frame, with deltaTime 0.
    t.deltaTime = static_cast<float>(unscaledDelta * t.timeScale);
    t.unscaledTime += unscaledDelta;
    t.time += unscaledDelta * t.timeScale;
    _scheduler.frame = t.frameCount;
    _scheduler.time = t.time;
    _scheduler.realtime = t.unscaledTime;

    RunHooks(Phase::Input);
    RunHooks(Phase::Physics);
    RunUpdate();
    _scheduler.Resume(t.frameCount, t.time, t.unscaledTime);
    RunHooks(Phase::Tween);
    RunLateUpdate();
    RunHooks(Phase::Late);
    // The first pass removes what the frame's updates and hooks condemned before scenes change;
    // the second takes what the scene requests condemned, so EndOfFrame hooks run after both.
    // Requests made in EndOfFrame or Render wait for the next Step.
    ProcessDestroys();
    _scenes->ProcessRequests(t.frameCount);
    ProcessDestroys();
    RunHooks(Phase::EndOfFrame);
    RunHooks(Phase::Render);
    _hooks.erase(std::remove_if(_hooks.begin(), _hooks.end(), [](auto& h) { return !h.fn; }),
                 _hooks.end());
}

void World::RunUpdate() {
    // All pending Starts of the frame run before the first Update; components
    // made meanwhile start next frame.
    const size_t pending = _pendingStart.size();
    bool started = false;
    for (size_t i = 0; i < pending; ++i) {
        Component* c = _pendingStart[i];
        // A component that is not enabled yet stays in the list and gets its Start in a later
        // frame.
        if (c->_enabledState && !c->_started && !c->_destroyRequested) {
            c->_started = true;
            started = true;
            c->Start();
        }
    }
    if (started) {
        // Only the first pending entries are examined. If three were pending and one Start adds a
        // fourth, the fourth stays for the next frame.
        _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.begin() + pending,
                                           [](Component* c) { return c->_started; }),
                            _pendingStart.begin() + pending);
    }
    const size_t count = _updaters.size();
    bool dropped = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updaters[i];
        if (c->_enabledState && c->_started && !c->_destroyRequested) {
            c->Update();
            // Dropping waits until the loop is over, since erasing here would shift the entries
            // still to be visited.
            dropped = dropped || c->_noUpdate;
        }
    }
    if (dropped) {
        _updaters.erase(std::remove_if(_updaters.begin(), _updaters.end(),
                                       [](Component* c) { return c->_noUpdate; }),
                        _updaters.end());
    }
}

// A component started in this frame's RunUpdate already gets its LateUpdate in the same frame; one
// created during Update does not, as it has not started.
void World::RunLateUpdate() {
    const size_t count = _lateUpdaters.size();
    bool dropped = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = _lateUpdaters[i];
        if (c->_enabledState && c->_started && !c->_destroyRequested) {
            c->LateUpdate();
            dropped = dropped || c->_noLateUpdate;
        }
    }
    if (dropped) {
        _lateUpdaters.erase(std::remove_if(_lateUpdaters.begin(), _lateUpdaters.end(),
                                           [](Component* c) { return c->_noLateUpdate; }),
                            _lateUpdaters.end());
    }
}

// Only queues the object, because RunUpdate and RunLateUpdate walk lists with a count fixed
// beforehand, which must not shrink under them. Repeated requests are ignored.
void World::RequestDestroy(Object& obj) {
    if (obj._destroyRequested) return;
    obj._destroyRequested = true;
    _pendingObjects.push_back(obj.ref());
}

void World::RequestDestroy(Component& c) {
    if (c._destroyRequested) return;
    c._destroyRequested = true;
    _pendingComponents.push_back(c.weak_from_this());
}

void World::ProcessDestroys() {
    // Destroying may request more destruction (OnDestroy of a component).
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        // The queues are moved out so that requests made by OnDestroy land in empty ones and are
        // handled by the next round of the loop.
        auto objects = std::move(_pendingObjects);
        _pendingObjects.clear();
        auto comps = std::move(_pendingComponents);
        _pendingComponents.clear();
        for (auto& w : comps) {
            if (auto c = w.lock()) DestroyComponentNow(*c);
        }
        for (auto& r : objects) {
            if (auto o = r.Lock()) DestroyNow(*o);
        }
    }
    Compact();
}

// The caller must hold a shared pointer, as ProcessDestroys does: the final erase may drop the
// last other owner.
void World::DestroyComponentNow(Component& c) {
    if (c._destroyed) return;
    DeactivateComponent(c);
    c._destroyed = true;
    // Catches routines left after DeactivateComponent, which returns early for a disabled
    // component and calls OnDisable after its own stop.
    _scheduler.StopAllOf(&c);
    if (c._awoken) c.OnDestroy();
    _needsCompact = true;
    Object& obj = c.object();
    // The object's list owns the component; drop it after the registry forgets it.
    Compact();
    auto& list = obj._components;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }),
               list.end());
}

void World::DestroyNow(Object& obj) {
    std::shared_ptr<Object> keep = obj.shared_from_this();
    // Disable first (children too), then OnDestroy, then release.
    obj._destroyRequested = true;
    if (obj._activeInHierarchy) {
        obj._activeSelf = false;
        obj.UpdateActiveInHierarchy(false);
    }
    std::function<void(Object&)> finish = [&](Object& o) {
        o._destroyRequested = true;
        for (size_t i = 0; i < o._components.size(); ++i) {
            Component& c = *o._components[i];
            if (c._destroyed) continue;
            // Marked before OnDestroy, so a nested destroy of the same component finds it done.
            c._destroyed = true;
            c._destroyRequested = true;
            _scheduler.StopAllOf(&c);
            if (c._awoken) c.OnDestroy();
        }
        for (size_t i = 0; i < o._transform._children.size(); ++i)
            finish(*o._transform._children[i]);
    };
    finish(obj);
    _needsCompact = true;
    // The registry must forget the components here, before release can free them.
    Compact();
    Transform& t = obj._transform;
    if (t._parent) {
        auto& list = t._parent->_children;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    } else if (obj._scene) {
        auto& list = obj._scene->_roots;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
    // Components and their objects hold each other; the objects let go of
    // their components, so both are freed once nobody else holds one (and a
    // component still held elsewhere never sees its object freed).
    std::function<void(Object&)> release = [&](Object& o) {
        for (auto& child : o._transform._children) release(*child);
        auto components = std::move(o._components);
        o._components.clear();
    };
    release(obj);
}

void World::DestroySceneObjects(Scene& scene) {
    // A copy, because DestroyNow erases each root from scene._roots.
    auto roots = scene._roots;
    for (auto& r : roots) DestroyNow(*r);
    scene._roots.clear();
}

void World::Compact() {
    if (!_needsCompact) return;
    auto gone = [](Component* c) { return c->_destroyed; };
    for (auto* list : {&_components, &_updaters, &_lateUpdaters, &_pendingStart}) {
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    }
    for (TypeList& list : _typeLists) std::erase_if(list.members, gone);
    _needsCompact = false;
}

// A failure code sticks: RequestQuit(1) followed by RequestQuit() leaves 1.
void World::RequestQuit(int exitCode) {
    _quitRequested = true;
    if (exitCode != 0) _exitCode = exitCode;
}

void World::Fail(const std::string& message) {
    Log::Error(message);
    RequestQuit(1);
}

}  // namespace engine
