#pragma once

#include "engine/core/Ref.h"
#include "engine/inject/Context.h"

namespace game {

// Lives as long as the game scene: its launch runs the game start sequence,
// every time the context launches.
class GameContext : public engine::Context {
public:
    static constexpr const char* Name = "GameContext";
    using engine::Context::Context;

protected:
    void MapBindings() override;
    void OnLaunch() override;

private:
    void Signals();
    void Controllers();
    void Commands();

    engine::Ref<engine::Object> _context;
};

}  // namespace game
