#pragma once

#include "engine/inject/Context.h"

namespace game {

// Lives in the loader scene: its launch runs the start sequence, which shows
// the loading overlay and replaces the loader scene by the game scene.
class LoaderContext : public engine::Context {
public:
    static constexpr const char* Name = "LoaderContext";
    using engine::Context::Context;

protected:
    void MapBindings() override;
    void OnLaunch() override;

private:
    void Signals();
    void Commands();
};

}  // namespace game
