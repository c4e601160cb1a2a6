/*
 * Checks that the configuration provider loads a folder of JSON records and hands each out by its
 * C++ type. The helpers build one small record per type, and the fixture writes them to a
 * temporary Configs folder whose path goes to the provider. Log lines are gathered in a string, so
 * a failed load can be checked for what it reports. Loading is all or nothing: one missing record
 * leaves the provider with no configurations.
 */
#include "game/model/config/ConfigsProviderService.h"

#include "engine/core/Log.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace game {
namespace {

using nlohmann::json;

json Segment(double k) {
    return {{"FormulaType", "Static"}, {"FromLevel", 1}, {"K", k}};
}

// Builds a map with a single facility. Each formula is a list holding one segment, and the extra
// braces around the facility make a one-element array rather than a bare object.
json Map(const char* type, const char* facility) {
    return {{"MapType", type},
            {"LevelForNextMap", 5},
            {"XpReqiorementFormula", {Segment(100)}},
            {"Facilities",
             {{{"Facility", facility},
               {"RewardType", "Money"},
               {"ProcessingFormula", {Segment(3)}},
               {"IncomeFormula", {Segment(10)}},
               {"UpgradeFormula", {Segment(50)}},
               {"XpRewardFormula", {Segment(5)}}}}},
            {"ActiveParamsOnMap", json::array()}};
}

// One record of every configuration type.
std::map<std::string, json> AllRecords() {
    // The JSON library turns a braced list into an object when each item is a pair starting with a
    // string, and into an array otherwise. That is why the curve keys such as {0, 0.5} stay arrays
    // of numbers.
    return {
        {"AssetsConfig.json", {{"type", "AssetsConfig"}, {"UIParamEmoji", "Templates/Emoji.json"}}},
        {"CameraConfig.json",
         {{"type", "CameraConfig"},
          {"ScenesConfigs", {{{"Scene", "Main_Game"}, {"SceneSubID", 0}, {"DefaultZoom", 30}}}}}},
        {"ConsentConfig.json",
         {{"type", "ConsentConfig"}, {"PrivacyPolicyUrl", "https://example.org/privacy"}}},
        {"FacilitiesConfig.json", {{"type", "FacilitiesConfig"}, {"BucksPerIncome", 4}}},
        {"MapsConfig.json",
         {{"type", "MapsConfig"},
          {"DefaultMap", "Beggar"},
          {"Maps",
           {Map("Beggar", "Homeless_Production_BeggarArea"), Map("Flats", "Flat_Production_Bakery"),
            Map("Mansion", "Mansion_Idle_Vault")}}}},
        {"PlayerParametersConfig.json",
         {{"type", "PlayerParametersConfig"},
          {"PlayerHappinessTime", 120},
          {"PlayerHappinessAffect", {{"Keys", {{0, 0.5}, {1, 1}}}}},
          {"PlayerHungerAffect", {{"Keys", {{0, 1}}}}}}},
    };
}

class ConfigsProviderServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lines of every level are joined without separators, which is enough for substring
        // searches. The callback captures the fixture, so TearDown must remove it before the
        // fixture goes away.
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { errors += line; });
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }
    // Creates the folder even for an empty map, which gives the empty-folder test a real directory
    // to load.
    std::filesystem::path Write(const std::map<std::string, json>& records) {
        std::filesystem::create_directories(dir.path() / "Configs");
        for (const auto& [name, record] : records) dir.Write("Configs/" + name, record.dump());
        return dir.path() / "Configs";
    }

    testing_support::TempDir dir;
    std::string errors;
};

TEST_F(ConfigsProviderServiceTest, HandsOutEveryRecordByType) {
    ConfigsProviderService configs(Write(AllRecords()));
    // Fatal on failure because the next line dereferences the result; the gathered log explains
    // why loading failed.
    ASSERT_NE(configs.FacilitiesConfig(), nullptr) << errors;
    EXPECT_EQ(configs.FacilitiesConfig()->BucksPerIncome, 4);
    EXPECT_NE(configs.CameraConfig(), nullptr);
    EXPECT_NE(configs.AssetsConfig(), nullptr);
    EXPECT_NE(configs.MapsConfig(), nullptr);
    EXPECT_NE(configs.PlayerParametersConfig(), nullptr);
    EXPECT_NE(configs.GetConfig<ConsentConfig>(), nullptr);
    // The named getter and the typed lookup must return the same object, not two equal copies.
    EXPECT_EQ(configs.GetConfig<game::MapsConfig>(), configs.MapsConfig());
}

TEST_F(ConfigsProviderServiceTest, ATypeWithNoRecordGivesNothing) {
    ConfigsProviderService configs(Write(AllRecords()));
    // Asking for an unrelated type still compiles and gives null at run time.
    EXPECT_EQ(configs.GetConfig<int>(), nullptr);
    EXPECT_EQ(configs.GetConfig<ConfigsProviderService>(), nullptr);
}

TEST_F(ConfigsProviderServiceTest, AFolderMissingARecordGivesNothingAndSaysWhich) {
    auto records = AllRecords();
    records.erase("MapsConfig.json");
    ConfigsProviderService configs(Write(records));
    EXPECT_EQ(configs.MapsConfig(), nullptr);
    // Five of the six records are present, yet the count is 0: a partial set is never handed out.
    // The log must name the missing type.
    EXPECT_EQ(configs.ConfigCount(), 0u);
    EXPECT_NE(errors.find("MapsConfig"), std::string::npos) << errors;
}

TEST_F(ConfigsProviderServiceTest, AnEmptyOrAbsentFolderGivesNothing) {
    ConfigsProviderService empty(Write({}));
    EXPECT_EQ(empty.CameraConfig(), nullptr);
    // This path was never created, unlike the empty folder above. Both cases give null rather than
    // throwing.
    ConfigsProviderService absent(dir.path() / "Nowhere");
    EXPECT_EQ(absent.GetConfig<game::CameraConfig>(), nullptr);
}

}  // namespace
}  // namespace game
