#pragma once

#include "engine/inject/Injector.h"

#include <memory>
#include <typeindex>

namespace engine {

// The cross-context bindings of one World: what every context (and every view)
// of it resolves after its own bindings. Each goes with the context that made
// it; one still here when the World goes is reported, since its context was
// never destroyed.
class CrossContextBindings {
public:
    ~CrossContextBindings();

    BindingMap& map() { return _map; }
    // The newest binding of the type replaces an older one.
    void Add(const std::shared_ptr<Binding>& binding) { _map[binding->type] = binding; }
    // Only if it is still the one bound for its type.
    void Remove(const std::shared_ptr<Binding>& binding);

private:
    BindingMap _map;
};

}  // namespace engine
