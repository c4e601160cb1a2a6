#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game::apptest {

// The repository's assets folder, found from this file's place in the tree.
inline std::filesystem::path RealAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "assets";
}

// A World that loads scenes from files, a captured log, and the check that the
// test left no cross-context binding behind once the World is gone.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Info) _lines.push_back(line);
        });
        UseAssets(RealAssets());
        _world = std::make_unique<engine::World>();
        _world->scenes().SetBuilder(engine::ObjectReader::BuildScene);
    }
    void TearDown() override {
        _world.reset();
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
    engine::World& world() { return *_world; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _world->Step(1.0 / 60.0);
    }
    const std::vector<std::string>& lines() const { return _lines; }
    size_t CountLines(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : _lines) n += l == line;
        return n;
    }

private:
    std::unique_ptr<engine::World> _world;
    std::vector<std::string> _lines;
};

}  // namespace game::apptest
