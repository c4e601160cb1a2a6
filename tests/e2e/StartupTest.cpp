/*
 * Runs the game and judges it by exit code and printed output: option handling, the order and
 * repeatability of a headless start, and a scene file that cannot be loaded. Each test has its own
 * temporary folder, so no save or changed asset reaches another test.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>

using namespace e2e;

TEST(StartupTest, HelpListsTheOptionsAndBadOptionsExitTwo) {
    testing_support::TempDir dir;
    RunResult help = RunGame("--help", dir.path());
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--seconds", "--seed", "--data-dir",
                               "--log-level", "--input", "--screenshot", "--window", "--dump-save",
                               "--export-save", "--import-save", "--partial"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    // --headless follows each entry, so a bare --frames finds another option where its number
    // should be.
    for (const char* bad : {"--bogus", "--frames", "--frames ten", "--seconds -1", "--window 12",
                            "--log-level loud", "--partial"}) {
        RunResult r = RunGame(std::string(bad) + " --headless", dir.path());
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.output.find("uptown: "), std::string::npos) << bad;
    }
}

TEST(StartupTest, HeadlessRunBootsLoaderThenGameOnceAndRepeats) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    RunResult first = RunGame(
        "--headless --frames 120 --seed 3 --data-dir \"" + data.string() + "\"", dir.path());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    size_t loader = first.output.find("scene loaded: Main_Loader");
    size_t game = first.output.find("scene loaded: Main_Game");
    // Both must be found before they are compared: npos is the largest size_t, so a game scene
    // that never loaded would pass as coming after the loader.
    ASSERT_NE(loader, std::string::npos);
    ASSERT_NE(game, std::string::npos);
    EXPECT_LT(loader, game);
    EXPECT_EQ(Count(first.output, "context started: MainContext"), 1u);
    EXPECT_EQ(Count(first.output, "context started: InputServiceContext"), 1u);
    RunResult second = RunGame(
        "--headless --frames 120 --seed 3 --data-dir \"" + data.string() + "\"", dir.path());
    // The second run starts on the first one's data folder and must print the same from "[info]
    // Uptown" on; what the first printed before that is cut off. If that text is missing, substr
    // throws on npos.
    EXPECT_EQ(second.output, first.output.substr(first.output.find("[info] Uptown")));
}

TEST(StartupTest, AMalformedSceneIsNamedAndEndsTheRunWithoutACrash) {
    testing_support::TempDir dir;
    std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::copy(UPTOWN_ASSETS, assets, std::filesystem::copy_options::recursive);
    dir.Write("assets/Scenes/Main_Loader.json",
              R"({"objects": [{"name": "Broken", "components": [{"type": "Nope"}]}]})");
    RunResult r = RunGame("--headless --frames 30 --assets \"" + assets.string() +
                              "\" --data-dir \"" + (dir.path() / "data").string() + "\"",
                          dir.path());
    EXPECT_NE(r.exitCode, 0);
    // Shells report a process killed by signal N as 128 + N, such as 139 for a segmentation fault,
    // signal 11.
    EXPECT_LT(r.exitCode, 128) << "crashed: " << r.output;
    EXPECT_NE(r.output.find("Scenes/Main_Loader.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("unknown component type \"Nope\""), std::string::npos) << r.output;
}
