#include "GameProcess.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

std::string Args(const std::filesystem::path& data, const std::string& extra) {
    return "--headless --data-dir \"" + data.string() + "\" " + extra;
}

bool AnythingMovedAside(const std::filesystem::path& data) {
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt") != std::string::npos || name.find(".older") != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

// settings.db turned into a directory cannot be opened at all: the game plays
// on from the backup, the export still reads it, and once the database can be
// made again the progress of that run is there.
TEST(UnwritableSaveTest, ASaveThatCannotBeOpenedPlaysOnFromTheBackupAndIsWrittenLater) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    auto accept =
        WriteInput(dir.path(), "accept.json", R"({"events": [{"t": 0.5, "tap": "AcceptButton"}]})");
    ASSERT_EQ(
        RunGame(Args(data, "--seconds 3 --input \"" + accept.string() + "\""), dir.path()).exitCode,
        0);
    // The second start backs up what the first one saved.
    ASSERT_EQ(RunGame(Args(data, "--seconds 1"), dir.path()).exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(data / "settings.db.bak"));
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(data / (std::string("settings.db") + suffix));
    std::filesystem::create_directory(data / "settings.db");

    RunResult played = RunGame(Args(data, "--seconds 3"), dir.path());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("loaded settings read-only"), std::string::npos) << played.output;
    // Consent was given in the saved game, so the map loads at once: not a new game.
    EXPECT_NE(played.output.find("scene loaded: MAP_Homeless"), std::string::npos) << played.output;
    EXPECT_EQ(Count(played.output, "could not save"), 2u)
        << "one line for the frames, one for the quit: " << played.output;
    EXPECT_TRUE(std::filesystem::is_directory(data / "settings.db"));
    EXPECT_FALSE(AnythingMovedAside(data));

    auto file = dir.path() / "export.json";
    RunResult exported = RunGame(
        "--data-dir \"" + data.string() + "\" --export-save \"" + file.string() + "\"", dir.path());
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    nlohmann::json save = nlohmann::json::parse(ReadFile(file), nullptr, false);
    ASSERT_TRUE(save.is_object()) << ReadFile(file);
    EXPECT_EQ(save["consent_trigger"], 1);
    EXPECT_TRUE(save.contains("GameplayCore.MapsModelSave"));
    EXPECT_TRUE(std::filesystem::is_directory(data / "settings.db")) << "the export only reads";

    std::filesystem::remove(data / "settings.db");
    RunResult again = RunGame(Args(data, "--seconds 2"), dir.path());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("could not save"), std::string::npos) << again.output;
    nlohmann::json after = DumpSave(data, dir.path());
    EXPECT_EQ(after["consent_trigger"], 1) << after.dump();
    EXPECT_TRUE(after.contains("GameplayCore.MapsModelSave"));
}
