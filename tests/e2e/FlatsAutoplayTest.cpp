/*
 * A prepared save is imported once and then played by the bot in several sittings on the same data
 * folder, each going on from what the last one stored. After every sitting the save is dumped and
 * the two facilities are checked against their limits, while progress and tutorial steps are
 * checked once at the end. The helpers turn a missing record or facility into a JSON null, which
 * the is_object checks then report.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// Gives null when the key is missing or not a string, and a discarded value when the text does not
// parse, since exceptions are turned off. Neither is an object, so callers need only test
// is_object.
nlohmann::json Record(const nlohmann::json& save, const char* key) {
    if (!save.contains(key) || !save[key].is_string()) return nullptr;
    return nlohmann::json::parse(save[key].get<std::string>(), nullptr, false);
}

// `maps` must have a "Facilities" list, because operator[] on a const json cannot add a missing
// key. The match is returned as a copy.
nlohmann::json FacilityOf(const nlohmann::json& maps, int type) {
    for (auto& f : maps["Facilities"]) {
        if (f["Type"] == type) return f;
    }
    return nullptr;
}

}  // namespace

// A save that has just come to the flats (level 5; the bakery opens at 6),
// played by the bot for 20 game minutes in four sittings: the oven bakes, the
// courier sells, the cake count stays on the plates, and the flats' tutorial
// shows the arrival and the bakery.
TEST(FlatsAutoplayTest, TheBakeryAndTheCourierWorkForTwentyMinutesFromArrival) {
    // Upper limit for both the whole cake count and the fractional stored income.
    constexpr int kPlates = 4;
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    std::string save = std::string(UPTOWN_SOURCE_TESTS) + "/e2e/data/ArrivedOnFlats.json";
    RunResult imported =
        RunGame("--data-dir \"" + data.string() + "\" --import-save \"" + save + "\"", dir.path());
    ASSERT_EQ(imported.exitCode, 0) << imported.output;

    // Declared outside the loop because the totals of the last sitting are checked after it.
    nlohmann::json maps;
    // Four sittings of 300 s make 1200 s, the 20 minutes. The seeds run from 1 to 4, so the
    // sittings differ from each other but repeat from one test run to the next.
    for (int sitting = 0; sitting < 4; ++sitting) {
        RunResult r = RunGame("--headless --autoplay --seed " + std::to_string(sitting + 1) +
                                  " --seconds 300 --data-dir \"" + data.string() + "\"",
                              dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        nlohmann::json dump = DumpSave(data, dir.path());
        maps = Record(dump, "GameplayCore.MapsModelSave");
        ASSERT_TRUE(maps.is_object()) << dump.dump();
        nlohmann::json bakery = FacilityOf(maps, 200);
        ASSERT_TRUE(bakery.is_object()) << maps.dump();
        EXPECT_GE(bakery["IncomePropsCount"].get<int>(), 0) << sitting << maps.dump();
        EXPECT_LE(bakery["IncomePropsCount"].get<int>(), kPlates) << sitting << maps.dump();
        EXPECT_GE(bakery["IncomeStored"].get<double>(), 0.0) << sitting << maps.dump();
        EXPECT_LE(bakery["IncomeStored"].get<double>(), kPlates) << sitting << maps.dump();
        nlohmann::json courier = FacilityOf(maps, 204);
        ASSERT_TRUE(courier.is_object()) << maps.dump();
        EXPECT_LE(courier["IncomePropsCount"].get<int>(), kPlates) << sitting << maps.dump();
        // Infinity or NaN here would mean a processing time that can never be reached.
        EXPECT_TRUE(std::isfinite(courier["ProcessingRequired"].get<double>()));
    }
    EXPECT_GT(FacilityOf(maps, 200)["ProcessingsTotal"].get<int>(), 0) << maps.dump();
    EXPECT_GT(FacilityOf(maps, 204)["ProcessingsTotal"].get<int>(), 0) << maps.dump();

    nlohmann::json tutorial = Record(DumpSave(data, dir.path()), "GameplayCore.TutorialModelSave");
    ASSERT_TRUE(tutorial.is_object());
    std::vector<int> steps = tutorial["CompletedSteps"].get<std::vector<int>>();
    for (int step : {4, 5, 6, 7})
        EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end()) << tutorial.dump();
}
