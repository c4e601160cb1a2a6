/*
 * Plays a game, starts it over through taps in the settings, and checks that the old game is kept
 * as a JSON file which can be imported again. One data folder carries the state from run to run,
 * so the order matters: each dump shows what the run before it left.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {
std::string Args(const std::filesystem::path& data, const std::string& extra) {
    return "--headless --data-dir \"" + data.string() + "\" " + extra;
}

// A missing key gives null, whose level then reads as null too and fails the comparisons below. A
// value that is not a string, or not valid JSON, throws.
nlohmann::json Record(const nlohmann::json& save, const char* key) {
    return save.contains(key) ? nlohmann::json::parse(save[key].get<std::string>()) : nullptr;
}
}  // namespace

TEST(StartOverTest, TheSettingsStartAFreshGameInTheSameRunAndTheOldOneComesBackFromItsBackup) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    RunResult played = RunGame(Args(data, "--autoplay --seconds 120"), dir.path());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json before = DumpSave(data, dir.path());
    // Without level 2 or more here, finding level 1 after the restart would prove nothing.
    ASSERT_GE(Record(before, "GameplayCore.ProgressionModelSave")["CurrentPlayerLevel"], 2)
        << before.dump();

    auto taps = WriteInput(dir.path(), "start-over.json", R"({"events": [
        {"t": 1.0, "tap": "SettingsButton"}, {"t": 1.5, "tap": "StartOverButton"},
        {"t": 2.0, "tap": "StartOverButton"}, {"t": 2.5, "tap": "StartOverButton"}]})");
    RunResult over =
        RunGame(Args(data, "--seconds 6 --input \"" + taps.string() + "\""), dir.path());
    ASSERT_EQ(over.exitCode, 0) << over.output;
    EXPECT_NE(over.output.find("starting over; the old game is kept in"), std::string::npos)
        << over.output;
    // The game started again in the same run.
    EXPECT_EQ(Count(over.output, "starting headless"), 2u) << over.output;

    const auto backup = data / "settings.db.before-start-over-1.json";
    ASSERT_TRUE(std::filesystem::exists(backup));
    const nlohmann::json kept = nlohmann::json::parse(ReadFile(backup), nullptr, false);
    for (const auto& [key, value] : before.items()) {
        // Play time went on for the seconds before the taps.
        if (key != "ingame_time_s") EXPECT_EQ(kept[key], value) << key;
    }

    const nlohmann::json fresh = DumpSave(data, dir.path());
    EXPECT_EQ(Record(fresh, "GameplayCore.ProgressionModelSave")["CurrentPlayerLevel"], 1)
        << fresh.dump();
    EXPECT_FALSE(fresh.contains("consent_trigger")) << fresh.dump();

    RunResult restored =
        RunGame("--import-save \"" + backup.string() + "\" --data-dir \"" + data.string() + "\"",
                dir.path());
    ASSERT_EQ(restored.exitCode, 0) << restored.output;
    // Compared with the backup, not with the first dump, whose play time is older: here
    // ingame_time_s must match as well.
    EXPECT_EQ(DumpSave(data, dir.path()), kept);
}
