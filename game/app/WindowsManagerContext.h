#pragma once

#include "engine/core/Ref.h"
#include "engine/inject/Context.h"

namespace game {

// Publishes the window manager: the windows canvas under its root and the
// windows service.
class WindowsManagerContext : public engine::Context {
public:
    static constexpr const char* Name = "WindowsManagerContext";
    using engine::Context::Context;

protected:
    void MapBindings() override;

private:
    engine::Ref<engine::Object> _context;
};

}  // namespace game
