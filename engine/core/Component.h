#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>

namespace engine {

// Behaviour attached to an Object. Lifecycle, in this order:
//   Inject (when an injector is installed) and Awake, when first active;
//   OnEnable whenever it becomes active and enabled;
//   Start once, before its first Update;
//   Update / LateUpdate every frame while active and enabled;
//   OnDisable when it stops being active and enabled (its routines stop);
//   OnDestroy at the end of the frame in which it or its object was destroyed.
// On creation parents come before children and components keep their order.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *_object; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyRequested; }

    // Fills injected collaborators; views override it. Called before Awake.
    virtual void Inject(Injector&) {}

    // Trigger contacts, delivered to the components of both objects.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Routines started here stop when this component is disabled or
    // destroyed. The first segment runs before StartRoutine returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // Runs the action one frame later, unless this component goes first.
    void RunNextFrame(std::function<void()> action);

    std::shared_ptr<Component> SharedFromThisBase() { return shared_from_this(); }
    template <class T>
    Ref<T> RefAs() {
        return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

    // Fields that scene and template files may set (see FieldRegistry).
    static void DescribeFields(FieldSet&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions mark the component as not needing the phase, so the
    // World stops calling it (most components have no per-frame work).
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class Object;
    Object* _object = nullptr;
    // Keeps the object's memory alive while anyone still holds this
    // component (a binding, a collaborator), even after it was destroyed.
    std::shared_ptr<Object> _objectHold;
    bool _enabled = true;
    bool _awoken = false;
    bool _injected = false;
    bool _started = false;
    bool _enabledState = false;  // whether OnEnable was the last of the pair
    bool _destroyRequested = false;
    bool _destroyed = false;
    bool _noUpdate = false;
    bool _noLateUpdate = false;
};

}  // namespace engine
