#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/inject/Context.h"

#include <memory>

namespace game {

// The scene object of a context. When the object is created the root makes
// its context T with itself as the view, maps it and launches it, and keeps
// it until the object is destroyed; the context then takes its cross-context
// bindings away with it.
template <class T>
class AContextRoot : public engine::Component {
public:
    T* context() const { return _context.get(); }

protected:
    void Awake() override {
        _context = std::make_unique<T>(&object(), engine::ManualMapping | engine::ManualLaunch);
        _context->Start();
        engine::Log::Info("context started: ", T::Name);
        _context->Launch();
    }
    void OnDestroy() override { _context.reset(); }

private:
    std::unique_ptr<T> _context;
};

}  // namespace game
