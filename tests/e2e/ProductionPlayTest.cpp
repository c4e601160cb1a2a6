#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// Plays `seconds` of headless autoplay from one of the saves in data/.
RunResult PlayFrom(const std::string& save, const std::filesystem::path& data,
                   const std::filesystem::path& report, double seconds,
                   const std::filesystem::path& scratch) {
    std::string file = std::string(UPTOWN_SOURCE_TESTS) + "/e2e/data/" + save;
    RunResult imported =
        RunGame("--data-dir \"" + data.string() + "\" --import-save \"" + file + "\"", scratch);
    if (imported.exitCode != 0) return imported;
    return RunGame("--headless --autoplay --seed 1 --seconds " + std::to_string(seconds) +
                       " --data-dir \"" + data.string() + "\" --report \"" + report.string() + "\"",
                   scratch);
}

nlohmann::json Maps(const std::filesystem::path& data, const std::filesystem::path& scratch) {
    nlohmann::json save = DumpSave(data, scratch);
    if (!save.is_object() || !save["GameplayCore.MapsModelSave"].is_string()) return nullptr;
    return nlohmann::json::parse(save["GameplayCore.MapsModelSave"].get<std::string>(), nullptr,
                                 false);
}

// The highest value a facility's level column reached in the report.
int HighestLevel(const std::string& csv, const std::string& facility) {
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> header;
    for (std::istringstream cells(line); std::getline(cells, line, ',');) header.push_back(line);
    size_t column = 0;
    while (column < header.size() && header[column] != facility) ++column;
    int highest = 0;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string cell;
        for (size_t i = 0; std::getline(cells, cell, ','); ++i) {
            if (i == column && !cell.empty()) highest = std::max(highest, std::stoi(cell));
        }
    }
    return highest;
}

}  // namespace

TEST(ProductionPlayTest, FromTheFlatsTheITDeskEarnsAndTheBotReachesTheMansion) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    auto report = dir.path() / "report.csv";
    // 30 game minutes: the needs take the bot to the kitchen and the toilet, and the bakery
    // shares its shifts with the desk (it arrives in about 23).
    RunResult r = PlayFrom("FlatsLevel9Save.json", data, report, 1800, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000
                                                                       : 0);
    nlohmann::json maps = Maps(data, dir.path());
    ASSERT_TRUE(maps.is_object());
    EXPECT_EQ(maps["CurrentMap"], 3) << r.output;
    // The desk is the flats' only earner here: its upgrades paid the way.
    EXPECT_GE(HighestLevel(ReadFile(report), "Flat_Production_ITPlace"), 5) << ReadFile(report);
}

TEST(ProductionPlayTest, JustArrivedOnTheMansionTheBotWorksItsLinesAndTheGarageEarns) {
    testing_support::TempDir dir;
    auto data = dir.path() / "data";
    auto report = dir.path() / "report.csv";
    RunResult r = PlayFrom("MansionArrivalSave.json", data, report, 1800, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000
                                                                       : 0);
    nlohmann::json maps = Maps(data, dir.path());
    ASSERT_TRUE(maps.is_object());
    std::set<int> earning;
    for (auto& f : maps["Facilities"]) {
        if (f.value("ProcessingsTotal", 0) > 0) earning.insert(f.value("Type", 0));
    }
    for (int facility : {300, 301, 309}) {
        EXPECT_TRUE(earning.count(facility)) << facility << ": " << maps.dump();
    }
    // With managers keeping the lines going, most of the mansion earns within the half hour.
    const auto mansion =
        std::count_if(earning.begin(), earning.end(), [](int t) { return t >= 300; });
    EXPECT_GE(mansion, 6) << maps.dump();
    // Managers fall asleep on the lines and the bot walks over to wake them.
    EXPECT_NE(r.output.find("fell asleep"), std::string::npos);
    EXPECT_NE(r.output.find("woke up"), std::string::npos);
}
