#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// The report as columns of text, by header name.
std::map<std::string, std::vector<std::string>> Columns(const std::string& csv) {
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> header;
    for (std::istringstream cells(line); std::getline(cells, line, ',');) header.push_back(line);
    std::map<std::string, std::vector<std::string>> columns;
    while (std::getline(lines, line)) {
        std::istringstream cells(line + ",");
        std::string cell;
        for (size_t i = 0; i < header.size() && std::getline(cells, cell, ','); ++i)
            columns[header[i]].push_back(cell);
    }
    return columns;
}

double Number(const std::string& cell) {
    return cell.empty() ? 0.0 : std::stod(cell);
}

}  // namespace

// A fresh start played by the bot for 90 game minutes: the flats and the mansion come within
// the balance's times, something is always within reach to buy, and every facility that runs
// has run. The shelter on the street is built, never run.
TEST(WholeGameTest, AFreshStartReachesTheMansionInTimeAndRunsEveryFacility) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    auto report = dir.path() / "report.csv";
    RunResult r = RunGame("--headless --autoplay --seed 1 --seconds 5400 --data-dir \"" +
                              data.string() + "\" --report \"" + report.string() + "\"",
                          dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000
                                                                       : 0);
    auto columns = Columns(ReadFile(report));
    const auto& time = columns["game_time_s"];
    const auto& map = columns["map"];
    ASSERT_EQ(time.size(), 90u);
    auto arrival = [&](const std::string& name) {
        auto at = std::find(map.begin(), map.end(), name);
        return at == map.end() ? 1e9 : Number(time[at - map.begin()]);
    };
    // The first row on a map is the minute after the arrival.
    EXPECT_LE(arrival("Flats"), 12 * 60) << r.output;
    EXPECT_LE(arrival("Mansion"), 45 * 60) << r.output;
    EXPECT_EQ(map.back(), "Mansion");

    // The needs run down only off the street; experience and the goal are always there.
    for (size_t row = 0; row < time.size(); ++row) {
        for (const char* need : {"happiness", "hunger"}) {
            const std::string& cell = columns[need][row];
            EXPECT_EQ(cell.empty(), map[row] == "Beggar") << need << " at " << time[row];
            if (!cell.empty()) {
                EXPECT_GE(Number(cell), 0) << need << " at " << time[row];
                EXPECT_LE(Number(cell), 1) << need << " at " << time[row];
            }
        }
        EXPECT_FALSE(columns["xp"][row].empty()) << time[row];
        EXPECT_FALSE(columns["goal"][row].empty()) << time[row];
    }

    double longestWait = 0;
    for (const auto& cell : columns["upgrade_wait_s"])
        longestWait = std::max(longestWait, Number(cell));
    EXPECT_LE(longestWait, 180) << r.output;

    for (const auto& [name, cells] : columns) {
        const std::string suffix = "_processings";
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string facility = name.substr(0, name.size() - suffix.size());
        if (facility == "Homeless_LivingPlace") continue;
        double most = 0;
        for (const auto& cell : cells) most = std::max(most, Number(cell));
        EXPECT_GT(most, 0) << facility << " never ran";
    }
}
