/*
 * Drives a context from mapping to launch and teardown. Start makes the command binder, maps the
 * bindings, then runs creation for objects that waited on them; Launch starts the context first if
 * needed. Both act once.
 */
#include "engine/inject/Context.h"

#include "engine/core/Log.h"
#include "engine/inject/detail/CrossContextBindings.h"

#include <cxxabi.h>
#include <cstdlib>

namespace engine {

Context::Context(Object* view, int flags)
    : _world(&World::Current()),
      _crossBindings(_world->WeakService<CrossContextBindings>()),
      _view(view ? view->ref() : Ref<Object>()),
      _flags(flags),
      _bindings(std::make_shared<BindingMap>()) {
    // Views made from now on get the cross-context bindings.
    _world->SetInjector([](Component& c) { c.Inject(Injector::Global()); });
    if (!(flags & ManualMapping)) Start();
    if (!(flags & ManualLaunch)) Launch();
}

Context::~Context() {
    // Command hooks go first, so signals no longer reach this context's commands when its shared
    // bindings are withdrawn.
    _commands.reset();
    if (auto cross = _crossBindings.lock()) {
        for (auto& b : _crossContext) cross->Remove(b);
    }
}

void Context::AddCrossContext(const std::shared_ptr<Binding>& binding) {
    binding->crossContext = true;
    if (auto cross = _crossBindings.lock()) cross->Add(binding);
    _crossContext.push_back(binding);
}

void Context::Start() {
    if (_started) return;
    _started = true;
    // Must precede MapBindings, since commandBinder() dereferences it.
    _commands = std::make_unique<CommandBinder>(_bindings, this);
    MapBindings();
    auto pending = std::move(_pendingObjects);
    _pendingObjects.clear();
    for (auto& r : pending) {
        // An object destroyed in the meantime reads as null and is skipped.
        if (Object* obj = r.Get()) _world->RunCreation(*obj);
    }
}

std::string Context::Demangle(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : mangled;
    // __cxa_demangle allocates with malloc, so the text is ours to free; null is fine here.
    std::free(text);
    return out;
}

void Context::Launch() {
    if (_launched) return;
    if (!_started) Start();
    _launched = true;
    OnLaunch();
}

}  // namespace engine
