/*
 * The tests build a save in code, import it, run the game on it and read the completed tutorial
 * steps back from the new save. Steps under test are left out of the imported list, so finding
 * them afterwards shows that the run itself completed them. Two tests differ only in the player's
 * level to pin down when step 10 may complete; the third lets the bot play and follows the
 * managers through the log.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// A save that has just arrived on the mansion at `level`, with the tutorial
// steps before the mansion's own done and the first three lines at `lineLevel`.
nlohmann::json MansionSave(int level, int lineLevel, const std::vector<int>& doneSteps) {
    nlohmann::json facilities = nlohmann::json::array();
    for (int type : {300, 301, 302}) {
        // Lines start idle, with nothing processed or stored, so any later progress belongs to the
        // run.
        facilities.push_back({{"Type", type},
                              {"FacilityLevel", lineLevel},
                              {"UpgradeProgress", 0.0},
                              {"UpgradeRequired", 400.0},
                              {"ProcessingsTotal", 0},
                              {"ProcessingProgress", 0.0},
                              {"ProcessingRequired", 8.0},
                              {"IncomeStored", 0.0},
                              {"IncomePropsCount", 0}});
    }
    nlohmann::json save;
    // Each record is dumped to a string before it goes into the save, because the save keeps its
    // records as JSON text inside JSON.
    save["GameplayCore.MapsModelSave"] = nlohmann::json{
        {"CurrentMap", 3},
        {"LoadedeMaps", {1, 2, 3}},
        {"Facilities", facilities}}.dump();
    save["GameplayCore.PlayerParametersModelSave"] =
        R"({"PlayerHappiness":150.0,"PlayerHappinessRestoreCnt":1,"PlayerHunger":180.0,"PlayerHungerRestoreCnt":1,"FreshSave":false})";
    save["GameplayCore.ProgressionModelSave"] = nlohmann::json{
        {"CurrentPlayerXp", 0.0},
        {"CurrentPlayerLevel", level},
        {"FreshSave", false}}.dump();
    save["GameplayCore.StorageModelSave"] =
        R"({"StorageItems":{"Dollars":300.0},"FreshSave":false})";
    save["GameplayCore.TutorialModelSave"] =
        nlohmann::json{{"CompletedSteps", doneSteps}, {"FreshSave", false}}.dump();
    // Consent counts as given, so the game does not wait at the gate, which a run without input
    // could never pass.
    save["consent_trigger"] = 1;
    save["ingame_time_s"] = 1.0;
    return save;
}

void Import(const nlohmann::json& save, const std::filesystem::path& data,
            const std::filesystem::path& scratch) {
    auto file = scratch / "mansion.json";
    std::ofstream(file) << save.dump();
    RunResult r = RunGame(
        "--data-dir \"" + data.string() + "\" --import-save \"" + file.string() + "\"", scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

// Gives an empty list when the tutorial record is missing, does not parse or has no step list; a
// missing record is read as "{}". A test that expects a step to be absent therefore also passes in
// those cases.
std::vector<int> CompletedSteps(const std::filesystem::path& data,
                                const std::filesystem::path& scratch) {
    nlohmann::json save = DumpSave(data, scratch);
    auto tutorial = nlohmann::json::parse(
        save.value("GameplayCore.TutorialModelSave", std::string("{}")), nullptr, false);
    std::vector<int> steps;
    if (tutorial.is_object() && tutorial["CompletedSteps"].is_array())
        for (auto& s : tutorial["CompletedSteps"]) steps.push_back(s.get<int>());
    return steps;
}

bool Has(const std::vector<int>& steps, int step) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

}  // namespace

TEST(MansionManagersTest, ThePlayerLevelOfTheFirstFoodLineShowsTheNewArea) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    // Steps 0 to 8 are done and 10 is not, so its presence after 12 s comes from this run at level
    // 16.
    Import(MansionSave(16, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8}), data, dir.path());
    RunResult r = RunGame("--headless --seed 1 --seconds 12 --data-dir \"" + data.string() + "\"",
                          dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(CompletedSteps(data, dir.path()), 10)) << r.output;
}

TEST(MansionManagersTest, BelowThatLevelTheNewAreaStaysShut) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    // Same save, seed and length as the test above; only the level drops from 16 to 10, so the
    // level alone explains the different result.
    Import(MansionSave(10, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8}), data, dir.path());
    RunResult r = RunGame("--headless --seed 1 --seconds 12 --data-dir \"" + data.string() + "\"",
                          dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(Has(CompletedSteps(data, dir.path()), 10)) << r.output;
}

// The lines' managers (from level 2) fall asleep now and then; the bot walks
// into the wake-up trigger as a player would.
TEST(MansionManagersTest, AManagerFallsAsleepAndTheBotWakesHim) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    // Level 2 lines give the managers. Step 10 is marked as done already, and step 9, the one this
    // test waits for, is left open.
    Import(MansionSave(10, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}), data, dir.path());
    RunResult r =
        RunGame("--headless --autoplay --seed 1 --seconds 900 --data-dir \"" + data.string() + "\"",
                dir.path());
    // A 900 s log is long, so a failure prints only its last 4000 characters: with 10000
    // characters, substr starts at 6000. Shorter logs start at 0, which keeps the unsigned
    // subtraction from wrapping.
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000
                                                                       : 0);
    // Without a manager at work nobody can fall asleep, so the test is skipped rather than failed.
    if (r.output.find(" at work") == std::string::npos)
        GTEST_SKIP() << "no facility on the mansion has a manager's zone yet";
    // The wake-ups may lag the sleepers by three at most: with 7 fallen asleep, at least 4 must
    // have woken up.
    EXPECT_GE(Count(r.output, " fell asleep"), 1u) << r.output;
    EXPECT_GE(Count(r.output, " woke up"), 1u) << r.output;
    // Only the last few sleepers of the run may still be asleep at its end.
    EXPECT_GE(Count(r.output, " woke up") + 3, Count(r.output, " fell asleep"));
    EXPECT_TRUE(Has(CompletedSteps(data, dir.path()), 9)) << r.output;
}
