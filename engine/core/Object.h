#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// A named scene object: a transform, an active flag and components. Objects
// are owned by their parent (or by their scene when they are a root) and are
// only ever handled through raw pointers for the length of a call, or through
// Ref<Object> when kept. Destroy is deferred to the end of the frame.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    World& world() const { return *_world; }
    Scene* scene() const;

    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Enables or disables the object; components below get OnEnable/OnDisable
    // at once, parents before children.
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyRequested; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds an already made component (scene loading builds them by type name).
    Component* AddComponent(std::shared_ptr<Component> c, bool runLifecycle = true);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // Depth first, this object first; inactive descendants only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _transform.children()) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o;
             o = o->_transform.parent() ? &o->_transform.parent()->object() : nullptr) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return _components; }

    std::shared_ptr<Object> SharedFromThisBase() { return shared_from_this(); }
    Ref<Object> ref() { return Ref<Object>(shared_from_this()); }

    // Deferred: the object and its children go at the end of the frame.
    static void Destroy(Object* obj);
    static void Destroy(Component* component);

private:
    friend class World;
    friend class Transform;
    void Attach(std::shared_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (auto& child : _transform.children()) child->CollectInChildren(out, includeInactive);
    }

    World* _world;
    std::string _name;
    Transform _transform;
    std::vector<std::shared_ptr<Component>> _components;
    Scene* _scene = nullptr;  // set on roots; children ask their root
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
};

}  // namespace engine
