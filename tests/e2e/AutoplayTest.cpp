/*
 * Runs the game as a separate process with its bot playing, and judges it by the save, analytics
 * and report it leaves behind. A dumped save maps names to strings that hold JSON themselves;
 * Record unpacks one of them and Read reduces the dump to a Progress. Two tests check a session
 * that runs to its end. The others kill the game repeatedly on one data directory and compare each
 * dump with the one before, so a round resumes from what the last kill left.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <random>

using namespace e2e;

namespace {

// The seed is fixed to keep runs comparable, and the path is quoted so that spaces in it survive
// the command line.
std::string AutoplayArgs(const std::filesystem::path& data, double seconds) {
    return "--headless --autoplay --seed 1 --seconds " + std::to_string(seconds) +
           " --data-dir \"" + data.string() + "\"";
}

// A missing or non-string entry gives null, and text that does not parse gives a discarded value,
// since exceptions are turned off. Neither is an object, so one is_object() check at the caller
// covers both.
nlohmann::json Record(const nlohmann::json& save, const char* key) {
    if (!save.contains(key) || !save[key].is_string()) return nullptr;
    return nlohmann::json::parse(save[key].get<std::string>(), nullptr, false);
}

// What must never go backwards, read from a dump.
struct Progress {
    int level = 0;
    double xp = 0;
    int map = 0;
    std::map<int, int> facilityLevels;
    size_t tutorialSteps = 0;
};

// Records that are absent leave their fields at 0, the lowest progress, so a save from a very
// early kill can still be compared.
Progress Read(const nlohmann::json& save) {
    Progress p;
    auto progression = Record(save, "GameplayCore.ProgressionModelSave");
    auto maps = Record(save, "GameplayCore.MapsModelSave");
    auto tutorial = Record(save, "GameplayCore.TutorialModelSave");
    if (progression.is_object()) {
        p.level = progression.value("CurrentPlayerLevel", 0);
        p.xp = progression.value("CurrentPlayerXp", 0.0);
    }
    if (maps.is_object()) {
        p.map = maps.value("CurrentMap", 0);
        // Indexing a missing key on this non-const value inserts null, and looping over null does
        // nothing, so a record without facilities is accepted.
        for (auto& f : maps["Facilities"])
            p.facilityLevels[f.value("Type", 0)] = f.value("FacilityLevel", 0);
    }
    if (tutorial.is_object() && tutorial["CompletedSteps"].is_array())
        p.tutorialSteps = tutorial["CompletedSteps"].size();
    return p;
}

}  // namespace

TEST(AutoplayTest, AFreshStartReachesTheFlatsWithTheStreetTutorialDone) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    auto report = dir.path() / "report.csv";
    RunResult r =
        RunGame(AutoplayArgs(data, 900) + " --report \"" + report.string() + "\"", dir.path());
    // On failure, at most the last 4000 characters of output are shown: with 5000 characters, the
    // text starts at 1000.
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000
                                                                       : 0);
    nlohmann::json save = DumpSave(data, dir.path());
    auto maps = Record(save, "GameplayCore.MapsModelSave");
    ASSERT_TRUE(maps.is_object()) << save.dump();
    // Map 2 is the Flats, the same number the map list at the end uses.
    EXPECT_EQ(maps["CurrentMap"], 2) << r.output;
    auto loaded = maps["LoadedeMaps"];
    // If the list is missing, the search covers an empty range and this fails instead of throwing.
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), 2), loaded.end()) << maps.dump();
    auto tutorial = Record(save, "GameplayCore.TutorialModelSave");
    ASSERT_TRUE(tutorial.is_object());
    // Looks for each step by value, so the order in which they were completed does not matter.
    for (int step : {0, 1, 2, 3}) {
        auto& done = tutorial["CompletedSteps"];
        EXPECT_NE(std::find(done.begin(), done.end(), step), done.end())
            << "step " << step << ": " << tutorial.dump();
    }
    std::string events = ReadFile(data / "analytics.jsonl");
    // A plain text search, which relies on the log being written without spaces around the colon.
    EXPECT_NE(events.find(R"("event":"progress")"), std::string::npos);
    EXPECT_NE(events.find(R"("event":"tutorial")"), std::string::npos);
    std::string csv = ReadFile(report);
    // rfind with position 0 can match at the very start alone, which makes this a test of the
    // header's first columns.
    EXPECT_EQ(csv.rfind("game_time_s,map,player_level,money", 0), 0u) << csv.substr(0, 200);
    // The commas on both sides make this match a whole field, so at least one report row was
    // written on the Flats.
    EXPECT_NE(csv.find(",Flats,"), std::string::npos);
}

TEST(AutoplayTest, KillingTheGameAtAnyMomentLosesAtMostTheLastMoments) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    // A fixed seed repeats the same kill pattern under the same standard library; how the
    // distribution maps its draws may differ between libraries.
    std::mt19937 rng(20261222);
    Progress last;
    for (int round = 0; round < 4; ++round) {
        int lines = std::uniform_int_distribution<int>(0, 3)(rng);
        RunAndKill(data, lines);
        nlohmann::json save = DumpSave(data, dir.path());
        // Stops the test here, as the checks below need a readable dump.
        ASSERT_TRUE(save.is_object()) << "round " << round;
        for (const char* key :
             {"GameplayCore.MapsModelSave", "GameplayCore.ProgressionModelSave",
              "GameplayCore.StorageModelSave", "GameplayCore.PlayerParametersModelSave",
              "GameplayCore.TutorialModelSave"}) {
            // An early kill may come before a record is first written, so absence is allowed, but
            // a record that exists has to parse whole.
            if (save.contains(key)) {
                EXPECT_TRUE(Record(save, key).is_object()) << key << " after round " << round;
            }
        }
        Progress now = Read(save);
        EXPECT_GE(now.level, last.level) << "round " << round;
        EXPECT_GE(now.map, last.map) << "round " << round;
        EXPECT_GE(now.tutorialSteps, last.tutorialSteps) << "round " << round;
        // Facility levels are compared while the map stays the same; after a move to a later map
        // the earlier levels are no longer a baseline.
        if (now.map == last.map) {
            for (auto& [type, level] : last.facilityLevels)
                EXPECT_GE(now.facilityLevels[type], level) << type;
        }
        last = now;
    }
    // Surviving the kills is not enough: the same data must still carry an uninterrupted session
    // through to map 2.
    RunResult finish = RunGame(AutoplayArgs(data, 900), dir.path());
    ASSERT_EQ(finish.exitCode, 0);
    EXPECT_EQ(Record(DumpSave(data, dir.path()), "GameplayCore.MapsModelSave")["CurrentMap"], 2);
}

TEST(AutoplayTest, TheFirstMinutesEarnCollectAndUpgradeTheBeggarArea) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    RunResult r = RunGame(AutoplayArgs(data, 120), dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json save = DumpSave(data, dir.path());
    auto maps = Record(save, "GameplayCore.MapsModelSave");
    ASSERT_TRUE(maps.is_object());
    // Stays 0 when no facility of type 100 is saved, so the check below fails in that case too.
    int beggarLevel = 0;
    for (auto& f : maps["Facilities"]) {
        if (f["Type"] == 100) beggarLevel = f["FacilityLevel"];
    }
    EXPECT_GE(beggarLevel, 2) << maps.dump();
    auto progression = Record(save, "GameplayCore.ProgressionModelSave");
    // Level 1 without experience sums to exactly 1 and fails; any experience at level 1, or
    // reaching level 2, passes.
    EXPECT_GT(
        progression["CurrentPlayerXp"].get<double>() + progression["CurrentPlayerLevel"].get<int>(),
        1.0);
}

// One starting point for the kill test. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores; map is the number the save must still show
// after each kill.
struct KilledOn {
    const char* name;
    const char* save;  // under tests/e2e/data
    int map;
};

class KilledOnMapTest : public ::testing::TestWithParam<KilledOn> {};

// The same kills, played on from a save on the later maps, where the needs, the
// bakery's cakes, the courier and the managers are saved too.
TEST_P(KilledOnMapTest, EveryRecordParsesAndNothingGoesBack) {
    const KilledOn c = GetParam();
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    std::string save = std::string(UPTOWN_SOURCE_TESTS) + "/e2e/data/" + c.save;
    // The import is a run of its own that must exit cleanly, so the data directory is filled
    // before the first dump is taken.
    RunResult imported =
        RunGame("--data-dir \"" + data.string() + "\" --import-save \"" + save + "\"", dir.path());
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    std::mt19937 rng(20261225);
    // The baseline comes from the imported save, so the first round is already held against real
    // values rather than zeros.
    Progress last = Read(DumpSave(data, dir.path()));
    for (int round = 0; round < 4; ++round) {
        RunAndKill(data, std::uniform_int_distribution<int>(1, 3)(rng));
        nlohmann::json dump = DumpSave(data, dir.path());
        ASSERT_TRUE(dump.is_object()) << "round " << round;
        for (const auto& [key, value] : dump.items()) {
            // Checks whatever records the dump holds under this prefix instead of a fixed list, so
            // records found only on later maps are covered.
            if (key.rfind("GameplayCore.", 0) == 0)
                EXPECT_TRUE(Record(dump, key.c_str()).is_object()) << key << " after " << round;
        }
        Progress now = Read(dump);
        // The map has to stay equal here, not merely avoid going back, which is why the facility
        // levels below need no check for a map change.
        EXPECT_EQ(now.map, c.map) << "round " << round;
        EXPECT_GE(now.level, last.level) << "round " << round;
        EXPECT_GE(now.tutorialSteps, last.tutorialSteps) << "round " << round;
        // Looking up a facility that has vanished yields 0, so losing one that had a level fails
        // like a drop in level.
        for (auto& [type, level] : last.facilityLevels)
            EXPECT_GE(now.facilityLevels[type], level) << type << " after " << round;
        last = now;
    }
    // Without any facilities the loop above would compare nothing and pass, so this makes sure
    // there was something to compare.
    EXPECT_GT(last.facilityLevels.size(), 0u) << "the bot played on that map";
}

INSTANTIATE_TEST_SUITE_P(Maps, KilledOnMapTest,
                         ::testing::Values(KilledOn{"Flats", "StartOnFlats.save.json", 2},
                                           KilledOn{"Mansion", "StartOnMansion.save.json", 3}),
                         [](const auto& info) { return std::string(info.param.name); });
