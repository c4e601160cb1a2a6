/*
 * Looks types up and creates singletons on demand. Resolve tries the context's own map, then the
 * current World's cross-context one, and yields null when neither has the type.
 */
#include "engine/inject/Injector.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/inject/detail/CrossContextBindings.h"

namespace engine {

namespace {
CrossContextBindings* CurrentCrossContext() {
    World* world = World::CurrentOrNull();
    return world ? world->TryService<CrossContextBindings>() : nullptr;
}
}  // namespace

const BindingMap& Injector::CrossContext() {
    // Gives callers a valid reference to an empty map when there is no World.
    static const BindingMap none;
    CrossContextBindings* cross = CurrentCrossContext();
    return cross ? cross->map() : none;
}

Injector& Injector::Global() {
    static Injector global(nullptr);
    return global;
}

bool Injector::Has(std::type_index type) const {
    if (_own && _own->count(type)) return true;
    return CrossContext().count(type) > 0;
}

std::shared_ptr<void> Injector::Resolve(std::type_index type) {
    std::shared_ptr<Binding> b;
    if (_own) {
        auto it = _own->find(type);
        if (it != _own->end()) b = it->second;
    }
    // Reached only when the own map has no entry; an own binding with a null value still hides a
    // cross-context one.
    if (!b) {
        const BindingMap& cc = CrossContext();
        auto it = cc.find(type);
        if (it != cc.end()) b = it->second;
    }
    if (!b) {
        Log::Debug("injection: nothing bound for ", type.name());
        return nullptr;
    }
    // Values have no create function, so they are returned as they are, null included.
    if (b->instance || !b->create) return b->instance;
    // First request of a singleton: store it before filling it, so that a
    // collaborator asking for it in return gets this same instance.
    b->instance = b->create();
    if (b->inject) b->inject(b->instance, *this);
    return b->instance;
}

}  // namespace engine
