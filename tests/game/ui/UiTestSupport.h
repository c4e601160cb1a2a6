#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UISystem.h"

#include "support/RepositoryAssets.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

using testing_support::RepositoryAssets;

inline void UseRepositoryAssets() {
    engine::Resources::SetRoot(RepositoryAssets());
    engine::Templates::ClearCache();
}

// Builds an object from a JSON file of the content folder (a window
// template), as a scene load does; fails the test when it does not read.
inline engine::Object* BuildFromFile(const std::string& relative,
                                     engine::Transform* parent = nullptr) {
    nlohmann::json data;
    std::string error;
    auto file = engine::Resources::Root() / relative;
    if (!engine::Resources::ReadJson(file, data, error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    engine::World& world = engine::World::Current();
    world.SuspendLifecycle();
    engine::LoadContext ctx;
    ctx.file = relative;
    engine::Object* obj = nullptr;
    try {
        obj = engine::ObjectReader::ReadObject(data, parent, nullptr, ctx, "");
        engine::ObjectReader::ResolveFixups(ctx);
    } catch (const std::exception& e) {
        ADD_FAILURE() << relative << ": " << e.what();
    }
    world.ResumeLifecycle();
    if (obj) world.RunCreation(*obj);
    return obj;
}

// Keeps the log lines of a test and gives stderr back afterwards.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
            Lines.push_back({level, line});
        });
    }
    ~LogCapture() { engine::Log::SetSink(nullptr); }
    bool Contains(const std::string& text, engine::LogLevel level = engine::LogLevel::Debug) const {
        for (const auto& l : Lines) {
            if (l.Level >= level && l.Text.find(text) != std::string::npos) return true;
        }
        return false;
    }
    struct Line {
        engine::LogLevel Level;
        std::string Text;
    };
    std::vector<Line> Lines;
};

// The input phase and the UI event system of a portrait phone screen, with
// an optional scripted timeline of taps.
inline void InstallUi(engine::World& world) {
    engine::Input::SetScreenSize({720, 1280});
    engine::InputSystem::Install(world);
    engine::UISystem::Install(world);
}

inline std::shared_ptr<engine::ScriptedInput> AddScript(const std::string& timeline) {
    std::vector<engine::ScriptedInput::Event> events;
    std::string error;
    EXPECT_TRUE(engine::ScriptedInput::Parse(timeline, events, error)) << error;
    auto script = std::make_shared<engine::ScriptedInput>(
        std::move(events),
        [](const std::string& name) { return engine::UISystem::Current()->Locate(name); });
    engine::InputSystem::Current()->AddSource(script);
    return script;
}

}  // namespace game::testing
