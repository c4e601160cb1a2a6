/*
 * Gives each effect test a fresh world whose render system draws to a null device, so passes and
 * painting can be checked through counters and pixels without a GPU. Tests create objects with
 * Build and then advance the world with Step.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderDevice.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace game::testing {

// A world with a headless renderer, and objects built from file text as a
// scene load builds them.
class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        auto null = std::make_unique<engine::NullRenderDevice>();
        // Taken before the move, which hands ownership to the render system. The fixture only
        // looks through this pointer and must not free it.
        device = null.get();
        renderer = &engine::RenderSystem::Install(world, std::move(null));
    }

    engine::Object* Build(const std::string& text) {
        world.SuspendLifecycle();
        engine::LoadContext ctx;
        engine::Object* obj = nullptr;
        try {
            obj = engine::ObjectReader::ReadObject(nlohmann::json::parse(text), nullptr, nullptr,
                                                   ctx, "");
            engine::ObjectReader::ResolveFixups(ctx);
        } catch (const std::exception& e) {
            // The failure is recorded without leaving, because the lifecycle still has to be
            // resumed below. If ReadObject threw, obj is still null and the caller gets null.
            ADD_FAILURE() << e.what();
        }
        world.ResumeLifecycle();
        if (obj) world.RunCreation(*obj);
        return obj;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    }

    engine::World world;
    engine::NullRenderDevice* device = nullptr;
    engine::RenderSystem* renderer = nullptr;
};

}  // namespace game::testing
