/*
 * Keeps an object's active state and its list of components, and leaves hooks, registration and
 * destruction to the World. A change of the active flag runs down the tree, first through an
 * object's own components and then through its children. While the World has its lifecycle
 * suspended, flags still change but no component is activated or deactivated.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string name)
    : _world(&world), _name(std::move(name)), _transform(*this) {}

Object::~Object() = default;

// Climbs to the root first, because _scene is set on roots only.
Scene* Object::scene() const {
    const Object* o = this;
    while (o->_transform.parent()) o = &o->_transform.parent()->object();
    return o->_scene;
}

void Object::SetLayerRecursively(int layer) {
    _layer = layer;
    for (auto& c : _transform.children()) c->SetLayerRecursively(layer);
}

void Object::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    bool parentActive =
        _transform.parent() ? _transform.parent()->object().activeInHierarchy() : true;
    UpdateActiveInHierarchy(parentActive);
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
    bool now = _activeSelf && parentActive;
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (!_world->lifecycleSuspended()) {
        // Hooks may add components or drop them, so the loop counts by index, and the shared_ptr
        // copy keeps the current component alive through its call.
        for (size_t i = 0; i < _components.size(); ++i) {
            std::shared_ptr<Component> c = _components[i];
            if (now) {
                _world->ActivateComponent(*c);
            } else {
                _world->DeactivateComponent(*c);
            }
            // A hook above may have flipped us again; the inner call handled it.
            if (_activeInHierarchy != now) return;
        }
    }
    for (size_t i = 0; i < _transform.children().size(); ++i) {
        std::shared_ptr<Object> child = _transform.children()[i];
        child->UpdateActiveInHierarchy(now);
    }
}

void Object::Attach(std::shared_ptr<Component> c) {
    AddComponent(std::move(c), true);
}

Component* Object::AddComponent(std::shared_ptr<Component> c, bool runLifecycle) {
    Component* raw = c.get();
    raw->_object = this;
    // shared_from_this needs an object already owned by a shared_ptr, so components cannot be
    // added from the Object constructor. Both links are set before registration and activation, so
    // that code run there can reach the owner.
    raw->_objectHold = shared_from_this();
    _components.push_back(std::move(c));
    _world->RegisterComponent(*raw);
    if (runLifecycle && _activeInHierarchy && !_world->lifecycleSuspended()) {
        _world->ActivateComponent(*raw);
    }
    return raw;
}

void Object::Destroy(Object* obj) {
    if (obj) obj->world().RequestDestroy(*obj);
}

void Object::Destroy(Component* component) {
    if (component) component->world().RequestDestroy(*component);
}

}  // namespace engine
