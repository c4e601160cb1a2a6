#include "game/autoplay/AutoplayReport.h"

#include "game/model/MapsModel.h"
#include "game/model/PlayerParametersModel.h"
#include "game/model/ProgressionModel.h"
#include "support/GameTestWorld.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

std::vector<std::vector<std::string>> ReadRows(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream stream(line + ",");
        for (std::string cell; std::getline(stream, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

}  // namespace

// The wait column holds the longest stretch with nothing affordable seen in
// each minute, a stretch running on across rows counting from its start.
TEST(AutoplayReportTest, EachRowHasEveryColumnAndTheLongestWaitOfItsMinute) {
    GameTestWorld run;
    testing_support::TempDir dir;
    const auto file = dir.path() / "report.csv";
    {
        AutoplayReport report(file.string());
        auto row = [&](double now) {
            report.Row(now, "work", 123, *run.Get<MapsModel>(), *run.Get<ProgressionModel>(),
                       run.Get<PlayerParametersModel>().get());
        };
        report.NoteAffordable(0, true);
        report.NoteAffordable(10, false);
        report.NoteAffordable(50, false);
        report.NoteAffordable(55, true);
        row(60);  // 45 s, over by the row
        report.NoteAffordable(70, false);
        report.NoteAffordable(110, false);
        row(120);  // 40 s so far, still waiting
        report.NoteAffordable(150, false);
        row(180);  // the same wait, 80 s from its start
        report.NoteAffordable(185, true);
        row(240);  // the wait ended in this minute after 115 s
        row(300);  // nothing to wait for
    }
    auto rows = ReadRows(file);
    ASSERT_EQ(rows.size(), 6u);
    const auto& header = rows[0];
    const std::vector<std::string> fixed = {"game_time_s", "map",  "player_level",
                                            "money",       "xp",   "happiness",
                                            "hunger",      "goal", "upgrade_wait_s"};
    ASSERT_GE(header.size(), fixed.size());
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + fixed.size()), fixed);
    // Each facility has its level column, then its processings column.
    for (size_t i = fixed.size(); i < header.size(); i += 2) {
        ASSERT_LT(i + 1, header.size());
        EXPECT_EQ(header[i + 1], header[i] + "_processings");
    }
    const char* waits[] = {"45", "40", "80", "115", "0"};
    for (size_t r = 1; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].size(), header.size()) << "row " << r;
        EXPECT_EQ(rows[r][3], "123");
        EXPECT_EQ(rows[r][7], "work");
        EXPECT_EQ(rows[r][8], waits[r - 1]) << "row " << r;
    }
}

TEST(AutoplayReportTest, AReportThatCannotBeWrittenIsLoggedAndWritesNothing) {
    GameTestWorld run;
    testing_support::TempDir dir;
    AutoplayReport report((dir.path() / "missing" / "report.csv").string());
    report.NoteAffordable(0, false);
    report.Row(60, "none", 0, *run.Get<MapsModel>(), *run.Get<ProgressionModel>(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}
