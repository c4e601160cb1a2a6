#pragma once

#include "engine/core/Object.h"
#include "engine/inject/Context.h"

#include <functional>
#include <utility>

namespace game::testing {

// A context whose bindings a function makes; started by its owner.
class TestContext : public engine::Context {
public:
    using Bindings = std::function<void(engine::Context&)>;

    TestContext(engine::Object* view, Bindings bindings)
        : engine::Context(view, engine::ManualMapping | engine::ManualLaunch),
          _bindings(std::move(bindings)) {}

protected:
    void MapBindings() override {
        if (_bindings) _bindings(*this);
    }

private:
    Bindings _bindings;
};

}  // namespace game::testing
