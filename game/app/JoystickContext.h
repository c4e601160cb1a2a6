#pragma once

#include "engine/core/Ref.h"
#include "engine/inject/Context.h"

namespace game {

// Publishes the virtual joystick found under its root.
class JoystickContext : public engine::Context {
public:
    static constexpr const char* Name = "JoystickContext";
    using engine::Context::Context;

protected:
    void MapBindings() override;

private:
    engine::Ref<engine::Object> _context;
};

}  // namespace game
