/*
 * Each test drives the real game binary through its command line on a data folder of its own, then
 * judges it by exit code, printed output and the files left behind. The tests cover the consent
 * gate, the layout of a fresh save, recovery from an unreadable database, and the export and
 * import of saves. Within a test the runs share one folder on purpose: a later run starts from
 * what the earlier one stored, so their order matters. The save itself is read back through
 * DumpSave, which starts the binary once more.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {
// The data path is quoted because the line goes through a shell; `extra` is appended as it stands,
// so callers quote paths inside it themselves.
std::string Args(const std::filesystem::path& data, const std::string& extra) {
    return "--headless --data-dir \"" + data.string() + "\" " + extra;
}
}  // namespace

// Three runs on one folder: the first gives no answer, the second taps accept, the third must go
// straight to the map.
TEST(ConsentAndSaveTest, TheConsentGateHoldsTheMapUntilAcceptedAndAsksOnce) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    RunResult waiting = RunGame(Args(data, "--seconds 3"), dir.path());
    ASSERT_EQ(waiting.exitCode, 0) << waiting.output;
    // Searching for the bare prefix "MAP_" catches a load of any map scene, not only the first
    // one.
    EXPECT_EQ(waiting.output.find("scene loaded: MAP_"), std::string::npos);
    // ReadFile gives an empty string for a missing file as well as for an empty one, so either
    // state passes: nothing may be logged before consent.
    EXPECT_EQ(ReadFile(data / "analytics.jsonl"), "");

    // The tap comes at 0.5 s of a 4 s run, which leaves the remaining time for the map to load and
    // the events to be written.
    auto accept =
        WriteInput(dir.path(), "accept.json", R"({"events": [{"t": 0.5, "tap": "AcceptButton"}]})");
    RunResult accepted =
        RunGame(Args(data, "--seconds 4 --input \"" + accept.string() + "\""), dir.path());
    ASSERT_EQ(accepted.exitCode, 0) << accepted.output;
    EXPECT_NE(accepted.output.find("scene loaded: MAP_Homeless"), std::string::npos)
        << accepted.output;
    nlohmann::json save = DumpSave(data, dir.path());
    EXPECT_EQ(save["consent_trigger"], 1);
    std::string events = ReadFile(data / "analytics.jsonl");
    // Each find returns the offset of the first match, and those offsets stand for the order of
    // events: the gate is shown, then accepted, and only then does the map load. The ASSERTs come
    // first because npos is the largest size_t and would make the comparisons meaningless.
    size_t show = events.find(R"("status":"show")");
    size_t ok = events.find(R"("status":"accept")");
    size_t loaded = events.find(R"("name":"map_Beggar_loaded")");
    ASSERT_NE(show, std::string::npos) << events;
    ASSERT_NE(ok, std::string::npos) << events;
    ASSERT_NE(loaded, std::string::npos) << events;
    EXPECT_LT(show, ok);
    EXPECT_LT(ok, loaded);
    // One event per line, each with a time: a log of three lines must hold three "time" keys, and
    // its last line must end in a newline too.
    EXPECT_EQ(Count(events, R"("time":")"), Count(events, "\n"));

    // No input is given this time, so reaching the map shows that the stored answer was used. The
    // log carries over between runs, and its single "show" is the one from the second run.
    RunResult third = RunGame(Args(data, "--seconds 2"), dir.path());
    EXPECT_NE(third.output.find("scene loaded: MAP_Homeless"), std::string::npos) << third.output;
    EXPECT_EQ(Count(ReadFile(data / "analytics.jsonl"), R"("status":"show")"), 1u);
}

TEST(ConsentAndSaveTest, AFreshRunSavesTheRecordsInTheirFormat) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    auto accept =
        WriteInput(dir.path(), "accept.json", R"({"events": [{"t": 0.5, "tap": "AcceptButton"}]})");
    RunResult r =
        RunGame(Args(data, "--seconds 3 --input \"" + accept.string() + "\""), dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json save = DumpSave(data, dir.path());
    ASSERT_TRUE(save.is_object());
    ASSERT_TRUE(save.contains("GameplayCore.MapsModelSave")) << save.dump();
    // Records are stored as strings that hold JSON themselves, so the value has to be parsed a
    // second time before its fields can be read.
    auto maps = nlohmann::json::parse(save["GameplayCore.MapsModelSave"].get<std::string>());
    EXPECT_EQ(maps["CurrentMap"], 1);
    // Without this check an empty list would pass the loop below without testing a single
    // facility.
    ASSERT_FALSE(maps["Facilities"].empty());
    for (auto& f : maps["Facilities"]) EXPECT_EQ(f["FacilityLevel"], 1);
    // Floats keep their decimal point, so the records read back as floats.
    EXPECT_NE(save["GameplayCore.ProgressionModelSave"].get<std::string>().find(
                  "\"CurrentPlayerXp\":0.0"),
              std::string::npos);
}

TEST(ConsentAndSaveTest, AGarbageDatabaseIsMovedAsideAndTheGameStarts) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    // The folder must exist before the game's first run here, since the broken file is planted in
    // it beforehand.
    std::filesystem::create_directories(data);
    dir.Write("data/settings.db", std::string(4096, 'x'));
    RunResult r = RunGame(Args(data, "--seconds 1"), dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    bool movedAside = false;
    for (auto& e : std::filesystem::directory_iterator(data)) {
        // rfind with position 0 can match only at the start of the name, so this is a prefix test:
        // the file may carry any suffix after "settings.db.corrupt".
        if (e.path().filename().string().rfind("settings.db.corrupt", 0) == 0) movedAside = true;
    }
    EXPECT_TRUE(movedAside) << r.output;
    // Nobody accepts the consent in this run, so the check goes no further than the main scene; a
    // map would not load yet.
    EXPECT_NE(r.output.find("scene loaded: Main_Game"), std::string::npos);
}

TEST(ConsentAndSaveTest, ExportAndImportRoundTripAndRefuseBadRecords) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    // A short run without input is enough to create a save that can be exported.
    ASSERT_EQ(RunGame(Args(data, "--seconds 2"), dir.path()).exitCode, 0);
    auto file = dir.path() / "save.json";
    ASSERT_EQ(
        RunGame("--data-dir \"" + data.string() + "\" --export-save \"" + file.string() + "\"",
                dir.path())
            .exitCode,
        0);
    nlohmann::json exported = nlohmann::json::parse(ReadFile(file));
    // Export and dump are two ways to read the same save and must agree. The comparison is between
    // parsed values, so spacing in the files plays no part.
    EXPECT_EQ(exported, DumpSave(data, dir.path()));

    // The import goes into a second folder that no run has used, so whatever is dumped from it can
    // only come from the file.
    auto other = dir.path() / "other";
    ASSERT_EQ(
        RunGame("--data-dir \"" + other.string() + "\" --import-save \"" + file.string() + "\"",
                dir.path())
            .exitCode,
        0);
    EXPECT_EQ(DumpSave(other, dir.path()), exported);

    // The outer file stays valid JSON and only the text inside one record is broken, so the
    // refusal has to come from checking the records one by one.
    nlohmann::json bad = exported;
    bad["GameplayCore.ProgressionModelSave"] = "{not a record";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the game opens it.
    std::ofstream(dir.path() / "bad.json") << bad.dump();
    RunResult refused = RunGame("--data-dir \"" + other.string() + "\" --import-save \"" +
                                    (dir.path() / "bad.json").string() + "\"",
                                dir.path());
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.output.find("GameplayCore.ProgressionModelSave"), std::string::npos)
        << refused.output;
    // `other` still holds the good import from above; a refused file must leave all of it as it
    // was, including the records that were fine in the bad file.
    EXPECT_EQ(DumpSave(other, dir.path()), exported);
}

TEST(ConsentAndSaveTest, ImportKeepsTheReplacedSaveAndRestoresPartsOnlyWhenAsked) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    ASSERT_EQ(RunGame(Args(data, "--seconds 2"), dir.path()).exitCode, 0);
    const nlohmann::json before = DumpSave(data, dir.path());
    // Each call overwrites in.json and imports into the same data folder, so the calls below build
    // on one another and their order counts.
    auto import = [&](const nlohmann::json& save, const std::string& flags) {
        std::ofstream(dir.path() / "in.json") << save.dump();
        return RunGame("--data-dir \"" + data.string() + "\" --import-save \"" +
                           (dir.path() / "in.json").string() + "\" " + flags,
                       dir.path());
    };

    RunResult empty = import(nlohmann::json::object(), "");
    EXPECT_NE(empty.exitCode, 0);
    EXPECT_NE(empty.output.find("holds no records"), std::string::npos) << empty.output;

    nlohmann::json part = nlohmann::json::object();
    part["GameplayCore.StorageModelSave"] =
        R"({"StorageItems":{"Dollars":500.0},"FreshSave":false})";
    // A file with only some of the records is turned down unless --partial is given, and the
    // message has to name that flag.
    RunResult refused = import(part, "");
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.output.find("--partial"), std::string::npos) << refused.output;
    EXPECT_EQ(DumpSave(data, dir.path()), before);
    // No backup may appear for a refused import; the next, successful one is then the first and
    // gets number 1.
    EXPECT_FALSE(std::filesystem::exists(data / "settings.db.before-import-1.json"));

    RunResult partial = import(part, "--partial");
    ASSERT_EQ(partial.exitCode, 0) << partial.output;
    // The expected result is the old save with just the storage record swapped, so a partial
    // import that dropped or reset another record would fail here.
    nlohmann::json expected = before;
    expected["GameplayCore.StorageModelSave"] = part["GameplayCore.StorageModelSave"];
    EXPECT_EQ(DumpSave(data, dir.path()), expected);
    // The backup holds the entire earlier save, not just the record that was replaced.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(data / "settings.db.before-import-1.json")), before);

    // The restored save plays on.
    ASSERT_EQ(RunGame(Args(data, "--seconds 1"), dir.path()).exitCode, 0);
}
