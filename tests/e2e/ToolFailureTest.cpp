/*
 * Runs the game with command lines that must fail and checks the exit code, the message and what
 * is left on disk. The first test loops over a table, each row starting without a data folder; the
 * second starts with an empty one. In the table, 2 goes with an option whose file cannot be used,
 * and 1 with a run or save tool that fails at its job.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>

using namespace e2e;

// Each command line that cannot do what it was asked says why, exits non-zero
// and leaves no save behind where it was not asked to make one.
TEST(ToolFailureTest, ToolsThatCannotDoTheirJobExitNonZeroWithTheReason) {
    testing_support::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    const std::string missing = (dir.path() / "no-such-folder").string();
    const std::string badInput =
        WriteInput(dir.path(), "bad.json", R"({"events": [{"t": 1, "tap": ""}]})").string();
    // This timeline is well formed, so it gets past the option checks and fails only in play, at
    // the tap. Events count from 0, which makes the tap "event 1". As the game has started by
    // then, this is the one row that leaves a data folder.
    const std::string neverThere =
        WriteInput(dir.path(), "never.json",
                   R"({"events": [{"t": 0.1, "key": "W"}, {"t": 0.2, "tap": "NoSuchButton"},
                       {"t": 0.3, "key": "Escape"}]})")
            .string();
    struct Case {
        std::string args;
        int exitCode;
        std::string says;
        bool makesData;
    } cases[] = {
        {"--frames 2 --screenshot \"" + missing + "/shot.png\"", 2, "cannot write", false},
        {"--frames 2 --screenshot \"" + dir.path().string() + "\"", 2, "is a folder", false},
        {"--headless --autoplay --seconds 1 --report \"" + missing + "/run.csv\"", 2,
         "option '--report': cannot write", false},
        {"--headless --autoplay --seconds 1 --record-input \"" + missing + "/t.json\"", 2,
         "option '--record-input': cannot write", false},
        {"--headless --seconds 1 --input \"" + badInput + "\"", 2, "event 0: \"tap\" needs", false},
        {"--headless --seconds 1 --input \"" + missing + "/t.json\"", 2, "cannot be read", false},
        {"--headless --seconds 30 --input \"" + neverThere + "\"", 1,
         "event 1: no active UI object named NoSuchButton", true},
        {"--dump-save", 1, "the folder does not exist", false},
        {"--export-save \"" + (dir.path() / "out.json").string() + "\"", 1,
         "the folder does not exist", false},
    };
    for (const auto& c : cases) {
        // The row that plays leaves a data folder, and the --dump-save row after it needs the
        // folder to be absent. Removing a folder that is not there is no error, so the first pass
        // is fine.
        std::filesystem::remove_all(data);
        RunResult r = RunGame(c.args + " --data-dir \"" + data + "\"", dir.path());
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_EQ(std::filesystem::exists(data), c.makesData) << c.args;
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(ToolFailureTest, DumpingAFolderWithoutASaveSaysSoAndCreatesNone) {
    testing_support::TempDir dir;
    const auto data = dir.path() / "empty";
    std::filesystem::create_directories(data);
    RunResult r = RunGame("--dump-save --data-dir \"" + data.string() + "\"", dir.path());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("holds no settings.db"), std::string::npos) << r.output;
    // SQLite by default creates a missing database when it opens one, so an empty folder shows
    // that the dump looked for the file first.
    EXPECT_TRUE(std::filesystem::is_empty(data));
}
