#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/inject/CommandBinder.h"
#include "engine/inject/Injector.h"

#include <memory>
#include <typeindex>

namespace engine {

class CrossContextBindings;

// Start-up flags: with manual mapping the owner calls Start, with manual
// launch it calls Launch (the context roots pass both).
enum ContextFlags : int32_t { ManualMapping = 1, ManualLaunch = 2 };

// A context: injection bindings, signals (bound like any type) and signal to
// command bindings. Start makes the binders and runs MapBindings; Launch runs
// the framework's launch, then OnLaunch. Cross-context bindings are visible
// to every context of its World and go with the context that made them.
class Context {
public:
    Context(Object* view, int flags);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    void Start();
    void Launch();
    bool started() const { return _started; }
    bool launched() const { return _launched; }
    int flags() const { return _flags; }
    // The root scene object of the context (the context-view key).
    Object* GetContextView() const { return _view.Get(); }

    template <class T>
    class BindingBuilder {
    public:
        BindingBuilder(Context& ctx, std::shared_ptr<Binding> b) : _ctx(ctx), _b(std::move(b)) {}
        // One instance, made on first request, injected, then shared.
        BindingBuilder& ToSingleton() { return To<T>(); }
        template <class Impl>
        BindingBuilder& To() {
            _b->create = [] {
                return std::static_pointer_cast<void>(
                    std::static_pointer_cast<T>(std::make_shared<Impl>()));
            };
            _b->inject = [](const std::shared_ptr<void>& p, Injector& injector) {
                auto impl = std::static_pointer_cast<Impl>(std::static_pointer_cast<T>(p));
                injector.InjectInto(*impl);
            };
            return *this;
        }
        BindingBuilder& ToValue(std::shared_ptr<T> value) {
            _b->create = nullptr;
            _b->instance = std::static_pointer_cast<void>(value);
            return *this;
        }
        // A new scene object carrying the component, under the context's
        // root (kept across scene loads with it).
        // Its injection and Awake wait until every binding of the context is
        // made, so it can ask for types bound after it.
        template <class C = T>
        BindingBuilder& ToNewObject() {
            Object* root = _ctx.GetContextView();
            World& world = _ctx.world();
            world.SuspendLifecycle();
            Object* obj = world.CreateObject(TypeName<C>(), root ? &root->transform() : nullptr);
            C* c = obj->AddComponent<C>();
            world.ResumeLifecycle();
            _ctx._pendingObjects.push_back(obj->ref());
            return ToValue(std::dynamic_pointer_cast<T>(c->SharedFromThisBase()));
        }
        // The component found among the children of the context's root.
        BindingBuilder& ToChildObject() {
            Object* root = _ctx.GetContextView();
            T* found = nullptr;
            if (root) {
                for (auto& child : root->transform().children()) {
                    if ((found = child->template GetComponentInChildren<T>(true))) break;
                }
            }
            return ToValue(
                found ? std::dynamic_pointer_cast<T>(AsComponent(found)->SharedFromThisBase())
                      : nullptr);
        }
        // The component found in the scenes loaded at binding time.
        BindingBuilder& ToSceneObject() {
            T* found = _ctx.world().template FindFirst<T>();
            return ToValue(
                found ? std::dynamic_pointer_cast<T>(AsComponent(found)->SharedFromThisBase())
                      : nullptr);
        }
        BindingBuilder& CrossContext() {
            _ctx.AddCrossContext(_b);
            return *this;
        }

    private:
        static Component* AsComponent(T* t) { return dynamic_cast<Component*>(t); }
        Context& _ctx;
        std::shared_ptr<Binding> _b;
    };

    // A readable name for a type ("game::InputService").
    template <class T>
    static std::string TypeName() {
        return Demangle(typeid(T).name());
    }
    static std::string Demangle(const char* mangled);

    template <class T>
    BindingBuilder<T> Bind() {
        auto b = std::make_shared<Binding>();
        b->type = typeid(T);
        b->owner = this;
        (*_bindings)[b->type] = b;
        return BindingBuilder<T>(*this, b);
    }

    template <class T>
    std::shared_ptr<T> GetInstance() {
        return injector().Get<T>();
    }
    Injector injector() { return Injector(_bindings.get()); }
    CommandBinder& commandBinder() { return *_commands; }
    World& world() const { return *_world; }

protected:
    virtual void MapBindings() {}
    virtual void OnLaunch() {}

private:
    void AddCrossContext(const std::shared_ptr<Binding>& binding);

    World* _world;
    // Read empty once the World is gone (a context kept past its World).
    std::weak_ptr<CrossContextBindings> _crossBindings;
    Ref<Object> _view;
    int _flags;
    bool _started = false;
    bool _launched = false;
    std::shared_ptr<BindingMap> _bindings;
    std::unique_ptr<CommandBinder> _commands;
    std::vector<std::shared_ptr<Binding>> _crossContext;
    std::vector<Ref<Object>> _pendingObjects;
};

}  // namespace engine
