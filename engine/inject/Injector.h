#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// An injectable type has `void Inject(engine::Injector&)`, which asks for its
// collaborators, and may have `void PostConstruct()`, run once every injected
// member is set.
template <class T>
concept Injectable = requires(T& t, Injector& i) {
    t.Inject(i);
};
template <class T>
concept HasPostConstruct = requires(T& t) {
    t.PostConstruct();
};

// One entry of a context: how the instance of a type is supplied.
struct Binding {
    std::type_index type = typeid(void);
    // Makes the instance (singletons, on first request) or null for values.
    std::function<std::shared_ptr<void>()> create;
    // Fills the instance's injections and runs its post-construct step.
    std::function<void(const std::shared_ptr<void>&, Injector&)> inject;
    std::shared_ptr<void> instance;
    bool crossContext = false;
    bool resolving = false;
    const void* owner = nullptr;  // the context that made it
};

using BindingMap = std::unordered_map<std::type_index, std::shared_ptr<Binding>>;

// Resolves types against a context's own bindings, then the cross-context
// ones of the current World. Singletons that ask for each other work: an
// instance is stored before its own injections are filled.
class Injector {
public:
    explicit Injector(BindingMap* own) : _own(own) {}

    template <class T>
    std::shared_ptr<T> Get() {
        std::shared_ptr<void> p = Resolve(typeid(T));
        return std::static_pointer_cast<T>(p);
    }
    template <class T>
    void Into(std::shared_ptr<T>& out) {
        out = Get<T>();
    }
    template <class T>
    void Into(T*& out) {
        out = Get<T>().get();
    }
    template <class T>
    void Into(Ref<T>& out) {
        out = Ref<T>(Get<T>());
    }

    // Fills a plain object made at run time (a tutorial step, a window).
    template <class T>
    void InjectInto(T& target) {
        if constexpr (Injectable<T>) target.Inject(*this);
        if constexpr (HasPostConstruct<T>) target.PostConstruct();
    }
    // Lets go of an object's injected members (it has Uninject()).
    template <class T>
    void Release(T& target) {
        if constexpr (requires { target.Uninject(); }) target.Uninject();
    }

    bool Has(std::type_index type) const;
    std::shared_ptr<void> Resolve(std::type_index type);

    // The bindings visible to every context of the current World (empty
    // without one); contexts add and remove them.
    static const BindingMap& CrossContext();
    // An injector over the cross-context bindings only (what views get). It
    // holds nothing itself: it resolves against the current World.
    static Injector& Global();

private:
    BindingMap* _own;
};

}  // namespace engine
