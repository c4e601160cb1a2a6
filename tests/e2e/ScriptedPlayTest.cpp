#include "GameProcess.h"

#include <gtest/gtest.h>

using namespace e2e;

// The timeline in data/ was written by `--autoplay --record-input` and is
// played back as plain touches: accept consent, walk into the beggar area's
// processing zone, wait out the cycles, walk over the stack, then stand in
// the upgrade zone.
TEST(ScriptedPlayTest, ATimelineOfTouchesEarnsCollectsAndUpgradesTheFirstFacility) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    std::string timeline = std::string(UPTOWN_SOURCE_TESTS) + "/e2e/data/FirstUpgrade.json";
    RunResult r = RunGame("--headless --seed 1 --seconds 45 --data-dir \"" + data.string() +
                              "\" --input \"" + timeline + "\"",
                          dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json save = DumpSave(data, dir.path());
    auto maps = nlohmann::json::parse(save["GameplayCore.MapsModelSave"].get<std::string>());
    nlohmann::json beggar;
    for (auto& f : maps["Facilities"]) {
        if (f["Type"] == 100) beggar = f;
    }
    EXPECT_EQ(beggar["FacilityLevel"], 2) << maps.dump();
    EXPECT_GE(beggar["ProcessingsTotal"].get<int>(), 2);
    auto storage = nlohmann::json::parse(save["GameplayCore.StorageModelSave"].get<std::string>());
    EXPECT_GT(storage["StorageItems"]["Dollars"].get<double>(), 0.0) << storage.dump();
}
