/*
 * Withdraws cross-context bindings and warns about those left at destruction.
 */
#include "engine/inject/detail/CrossContextBindings.h"

#include "engine/core/Log.h"
#include "engine/inject/Context.h"

namespace engine {

CrossContextBindings::~CrossContextBindings() {
    for (const auto& [type, binding] : _map) {
        Log::Warning("cross-context binding left behind: ", Context::Demangle(type.name()));
    }
}

void CrossContextBindings::Remove(const std::shared_ptr<Binding>& binding) {
    auto it = _map.find(binding->type);
    // If a second binding replaced the first, removing the first leaves the second in place.
    if (it != _map.end() && it->second == binding) _map.erase(it);
}

}  // namespace engine
