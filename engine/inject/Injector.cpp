#include "engine/inject/Injector.h"

#include "engine/core/Log.h"

namespace engine {

std::unordered_map<std::type_index, std::shared_ptr<Binding>>& Injector::CrossContext() {
    static std::unordered_map<std::type_index, std::shared_ptr<Binding>> map;
    return map;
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
    if (!b) {
        auto& cc = CrossContext();
        auto it = cc.find(type);
        if (it != cc.end()) b = it->second;
    }
    if (!b) {
        Log::Debug("injection: nothing bound for ", type.name());
        return nullptr;
    }
    if (b->instance || !b->create) return b->instance;
    // First request of a singleton: store it before filling it, so that a
    // collaborator asking for it in return gets this same instance.
    b->instance = b->create();
    if (b->inject) b->inject(b->instance, *this);
    return b->instance;
}

}  // namespace engine
