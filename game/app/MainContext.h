#pragma once

#include "engine/core/Ref.h"
#include "engine/inject/Context.h"

namespace game {

// Lives for the whole run and holds what everything shares: the services,
// managers, signals and models, all visible to every context.
class MainContext : public engine::Context {
public:
    static constexpr const char* Name = "MainContext";
    using engine::Context::Context;

    // The eight savable and run-time models, in save-store order, each a
    // cross-context singleton of `context` (test and bench worlds bind them too).
    static void BindModels(engine::Context& context);

protected:
    void MapBindings() override;

private:
    void Services();
    void Managers();
    void Signals();
    void Commands();

    engine::Ref<engine::Object> _context;
};

}  // namespace game
