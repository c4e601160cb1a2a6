/*
 * The tests import a save of a player who has just reached a new map, run the game and compare the
 * resulting records with what the arrival should bring. Two start from the mansion save, once
 * without the bot and once with it, and one from the flats save with its experience changed. Every
 * check reads the dumped save, and for steps that depend on chance or progress the log or the save
 * decides first whether they can be expected at all.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// Null for a save that is not an object or a value that is not a string. On an object the key
// itself must exist, because a const json cannot add it.
nlohmann::json Record(const nlohmann::json& save, const char* key) {
    if (!save.is_object() || !save[key].is_string()) return nullptr;
    return nlohmann::json::parse(save[key].get<std::string>(), nullptr, false);
}

// A tutorial record that is missing its step list counts as not completed; `tutorial` is a local
// copy, so looking up an absent key does not touch `save`.
bool Completed(const nlohmann::json& save, int step) {
    nlohmann::json tutorial = Record(save, "GameplayCore.TutorialModelSave");
    if (!tutorial.is_object() || !tutorial["CompletedSteps"].is_array()) return false;
    auto& steps = tutorial["CompletedSteps"];
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

void Import(const std::filesystem::path& file, const std::filesystem::path& data,
            const std::filesystem::path& scratch) {
    RunResult r = RunGame(
        "--data-dir \"" + data.string() + "\" --import-save \"" + file.string() + "\"", scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

// Keeps the last 4000 characters for failure messages; shorter output is returned whole, as the
// size is tested before the subtraction.
std::string Tail(const std::string& output) {
    return output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
}

}  // namespace

// Left alone (no bot), the arrival walk-through takes the player through the
// first building to its cash point, where its primed cycle left 300.
TEST(MapArrivalTest, JustArrivedOnTheMansionTheWalkThroughPaysOutTheFirstBuilding) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    nlohmann::json save = nlohmann::json::parse(
        ReadFile(std::filesystem::path(UPTOWN_SOURCE_TESTS) / "e2e/data/MansionArrivalSave.json"));
    // No bot and no input means nobody could answer the consent gate, so the answer is written
    // into the save beforehand.
    save["consent_trigger"] = 1;
    Import(WriteInput(dir.path(), "arrival.json", save.dump()), data, dir.path());
    RunResult r = RunGame("--headless --seed 1 --seconds 15 --data-dir \"" + data.string() + "\"",
                          dir.path());
    ASSERT_EQ(r.exitCode, 0) << Tail(r.output);
    nlohmann::json after = DumpSave(data, dir.path());
    EXPECT_TRUE(Completed(after, 8)) << Tail(r.output);
    nlohmann::json storage = Record(after, "GameplayCore.StorageModelSave");
    ASSERT_TRUE(storage.is_object());
    // A missing "Dollars" entry reads as 0 and fails. The match is exact, so the walk-through must
    // pay out the 300 once and nothing else may add or spend money within the 15 s.
    EXPECT_EQ(storage["StorageItems"].value("Dollars", 0.0), 300.0) << storage.dump();
}

// The mansion's later steps need what the map offers: a manager that falls
// asleep, and the player's level of the first food line.
TEST(MapArrivalTest, OnTheMansionTheLaterStepsFollowTheArrivalUnderAutoplay) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    auto report = dir.path() / "report.csv";
    Import(std::filesystem::path(UPTOWN_SOURCE_TESTS) / "e2e/data/MansionArrivalSave.json", data,
           dir.path());
    RunResult r = RunGame("--headless --autoplay --seed 1 --seconds 900 --data-dir \"" +
                              data.string() + "\" --report \"" + report.string() + "\"",
                          dir.path());
    ASSERT_EQ(r.exitCode, 0) << Tail(r.output);
    nlohmann::json save = DumpSave(data, dir.path());
    EXPECT_TRUE(Completed(save, 8)) << Tail(r.output);
    // Step 9 needs a sleeping manager, so it is demanded only if the log shows that one fell
    // asleep in these 900 s.
    if (r.output.find(" fell asleep") != std::string::npos)
        EXPECT_TRUE(Completed(save, 9)) << Tail(r.output);
    nlohmann::json progression = Record(save, "GameplayCore.ProgressionModelSave");
    ASSERT_TRUE(progression.is_object());
    // Likewise step 10 is expected only if the bot got the player to level 16; a missing level
    // reads as 0 and leaves the check out.
    if (progression.value("CurrentPlayerLevel", 0) >= 16)
        EXPECT_TRUE(Completed(save, 10)) << Tail(r.output);
}

// Experience carried from the street past the flats' first threshold (80)
// levels the player up on arrival, not at the next upgrade.
TEST(MapArrivalTest, ExperienceCarriedOntoTheFlatsLevelsUpOnArrival) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    nlohmann::json save = nlohmann::json::parse(
        ReadFile(std::filesystem::path(UPTOWN_SOURCE_TESTS) / "e2e/data/ArrivedOnFlats.json"));
    // 106 points at level 5 against a threshold of 80: one level up uses 80 and leaves 106 - 80 =
    // 26 at level 6, which the checks at the end expect.
    save["GameplayCore.ProgressionModelSave"] =
        R"({"CurrentPlayerXp":106.0,"CurrentPlayerLevel":5,"FreshSave":false})";
    auto file = WriteInput(dir.path(), "carried.json", save.dump());
    Import(file, data, dir.path());
    // Three frames leave practically no time for an upgrade, so the level must come from the
    // arrival itself.
    RunResult r =
        RunGame("--headless --seed 1 --frames 3 --data-dir \"" + data.string() + "\"", dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json progression =
        Record(DumpSave(data, dir.path()), "GameplayCore.ProgressionModelSave");
    ASSERT_TRUE(progression.is_object());
    EXPECT_EQ(progression["CurrentPlayerLevel"], 6) << progression.dump();
    EXPECT_DOUBLE_EQ(progression["CurrentPlayerXp"].get<double>(), 26.0) << progression.dump();
}
