#pragma once

#include "support/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "engine/inject/Injector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game::apptest {

// A bare World that loads scenes from files, a captured log, and the check
// that the test left no cross-context binding behind once the World is gone.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Info) _lines.push_back(line);
        });
        testing::GameTestOptions options;
        options.scenes = true;
        options.context = false;
        _run = std::make_unique<testing::GameTestWorld>(std::move(options));
    }
    void TearDown() override {
        _run.reset();
        engine::Log::SetSink(nullptr);
        // The World reports the bindings of contexts that outlived their scenes.
        for (const auto& line : _lines) {
            if (line.find("cross-context binding left behind") != std::string::npos)
                ADD_FAILURE() << line;
        }
    }

    static void UseAssets(const std::filesystem::path& root) {
        engine::Resources::SetRoot(root);
        engine::Templates::ClearCache();
    }
    engine::World& world() { return _run->world; }
    void Step(int frames = 1) { _run->Step(frames); }
    const std::vector<std::string>& lines() const { return _lines; }
    size_t CountLines(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : _lines) n += l == line;
        return n;
    }

private:
    std::unique_ptr<testing::GameTestWorld> _run;
    std::vector<std::string> _lines;
};

}  // namespace game::apptest
