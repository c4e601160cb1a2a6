/*
 * A save with both needs nearly empty is imported, the bot plays two minutes on it, and the new
 * save and the log show whether it looked after the player. The restore counters prove that
 * refills took place, the levels that they were large enough, and the log that the player's
 * colliders came back after the scenes.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace e2e;

namespace {

// Null or a discarded value stands for a record that is absent or broken; neither passes the
// is_object checks.
nlohmann::json Record(const nlohmann::json& save, const char* key) {
    if (!save.contains(key) || !save[key].is_string()) return nullptr;
    return nlohmann::json::parse(save[key].get<std::string>(), nullptr, false);
}

// A player who has just reached the flats (the street's steps, the flats'
// introduction and the bakery shown) with both needs nearly empty.
nlohmann::json LowNeedsOnTheFlats() {
    nlohmann::json save = nlohmann::json::object();
    save["GameplayCore.MapsModelSave"] =
        R"({"CurrentMap":2,"LoadedeMaps":[1,2],"Facilities":[],"FreshSave":false})";
    // Both restore counters start at 0, so any count found later was earned in the run.
    save["GameplayCore.PlayerParametersModelSave"] =
        R"({"PlayerHappiness":20.0,"PlayerHappinessRestoreCnt":0,"PlayerHunger":20.0,)"
        R"("PlayerHungerRestoreCnt":0,"FreshSave":false})";
    save["GameplayCore.ProgressionModelSave"] =
        R"({"CurrentPlayerXp":0.0,"CurrentPlayerLevel":5,"FreshSave":false})";
    save["GameplayCore.StorageModelSave"] = R"({"StorageItems":{},"FreshSave":false})";
    // Steps 6 and 7 are left open, and the test expects the bot to complete them.
    save["GameplayCore.TutorialModelSave"] =
        R"({"CompletedSteps":[0,1,2,3,4,5],"FreshSave":false})";
    save["consent_trigger"] = 1;
    return save;
}

}  // namespace

TEST(NeedsAutoplayTest, TheBotRefillsBothLowNeedsOnTheFlatsAndWalksOnWithItsColliders) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    auto file = dir.path() / "flats.json";
    std::ofstream(file) << LowNeedsOnTheFlats().dump();
    RunResult imported = RunGame(
        "--data-dir \"" + data.string() + "\" --import-save \"" + file.string() + "\"", dir.path());
    ASSERT_EQ(imported.exitCode, 0) << imported.output;

    // The collider checks at the end count lines in this run's log.
    RunResult r = RunGame(
        "--headless --autoplay --seed 1 --seconds 120 --log-level debug "
        "--data-dir \"" +
            data.string() + "\"",
        dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;

    nlohmann::json save = DumpSave(data, dir.path());
    auto needs = Record(save, "GameplayCore.PlayerParametersModelSave");
    ASSERT_TRUE(needs.is_object()) << save.dump();
    EXPECT_GE(needs["PlayerHungerRestoreCnt"].get<int>(), 1) << needs.dump();
    EXPECT_GE(needs["PlayerHappinessRestoreCnt"].get<int>(), 1) << needs.dump();
    // Full is 180 s of hunger and 150 s of happiness; the refills leave them well up.
    EXPECT_GT(needs["PlayerHunger"].get<double>(), 60.0) << needs.dump();
    // 40 is twice the 20 the player started with, so the level cannot be left over from the
    // import.
    EXPECT_GT(needs["PlayerHappiness"].get<double>(), 40.0) << needs.dump();

    auto tutorial = Record(save, "GameplayCore.TutorialModelSave");
    ASSERT_TRUE(tutorial.is_object());
    const auto& done = tutorial["CompletedSteps"];
    for (int step : {6, 7})
        EXPECT_NE(std::find(done.begin(), done.end(), step), done.end())
            << "step " << step << ": " << tutorial.dump();

    // Every scene gave the player back a solid body.
    EXPECT_GE(Count(r.output, "player: scene finished, colliders on"), 2u) << r.output;
    // A single mention of colliders being off, anywhere in the run, fails the test.
    EXPECT_EQ(Count(r.output, "colliders off"), 0u) << r.output;
}
