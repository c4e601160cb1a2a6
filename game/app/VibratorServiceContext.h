/*
 * Declares a context that adds only its bindings; its constructors are inherited from
 * engine::Context.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/inject/Context.h"

namespace game {

// Publishes the vibration service.
class VibratorServiceContext : public engine::Context {
public:
    static constexpr const char* Name = "VibratorServiceContext";
    using engine::Context::Context;

protected:
    void MapBindings() override;

private:
    engine::Ref<engine::Object> _context;
};

}  // namespace game
