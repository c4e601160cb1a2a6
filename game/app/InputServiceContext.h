#pragma once

#include "engine/core/Ref.h"
#include "engine/inject/Context.h"

namespace game {

// Publishes the input module: the input service, the back-key signal and the
// screen-tap controller under its root.
class InputServiceContext : public engine::Context {
public:
    static constexpr const char* Name = "InputServiceContext";
    using engine::Context::Context;

protected:
    void MapBindings() override;

private:
    engine::Ref<engine::Object> _context;
};

}  // namespace game
