#pragma once

#include "engine/core/Ref.h"
#include "engine/inject/Context.h"

namespace game {

// Publishes the four screen-overlay controllers found under its root.
class UiOverlayToolsContext : public engine::Context {
public:
    static constexpr const char* Name = "UiOverlayToolsContext";
    using engine::Context::Context;

protected:
    void MapBindings() override;

private:
    engine::Ref<engine::Object> _context;
};

}  // namespace game
