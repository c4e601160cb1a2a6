/*
 * Loads folders of JSON records into Configs and checks both the values read and the exact text of
 * each error. Small builders make a minimal valid set of records, held by file name. A test
 * changes that set, writes it into a temporary folder and runs the loader over it. Failing loads
 * go through LoadError, which also checks that the caller's records stay as they were.
 */
#include "game/model/config/ConfigsLoader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace game {
namespace {

using nlohmann::json;

// A Static segment yields k at every level, so expected values in the tests can be read straight
// from the builder calls.
json Segment(double k) {
    return {{"FormulaType", "Static"}, {"FromLevel", 1}, {"K", k}};
}

// LevelCap is left out on purpose of the minimal record, so loading it shows the default of -1.
// Each formula is a list of one segment, as an empty or absent list is rejected.
json Facility(const char* name) {
    return {{"Facility", name},
            {"RewardType", "Money"},
            {"ProcessingFormula", {Segment(3)}},
            {"IncomeFormula", {Segment(10)}},
            {"UpgradeFormula", {Segment(50)}},
            {"XpRewardFormula", {Segment(5)}}};
}

json Map(const char* type, const char* facility) {
    // The empty list is spelled json::array() because bare braces would not produce an empty JSON
    // array.
    return {{"MapType", type},
            {"LevelForNextMap", 5},
            {"XpReqiorementFormula", {Segment(100)}},
            {"Facilities", {Facility(facility)}},
            {"ActiveParamsOnMap", json::array()}};
}

// The smallest folder that loads: one record of each type.
std::map<std::string, json> ValidRecords() {
    std::map<std::string, json> files;
    files["AssetsConfig.json"] = {{"type", "AssetsConfig"},
                                  {"UIParamEmoji", "Templates/Emoji.json"}};
    // Inner lists whose elements are all pairs starting with a string become objects; other lists
    // become arrays. The extra braces here therefore make ScenesConfigs an array holding one
    // object.
    files["CameraConfig.json"] = {
        {"type", "CameraConfig"},
        {"ScenesConfigs", {{{"Scene", "Main_Game"}, {"SceneSubID", 0}, {"DefaultZoom", 30}}}}};
    files["ConsentConfig.json"] = {{"type", "ConsentConfig"},
                                   {"PrivacyPolicyUrl", "https://example.org/privacy"}};
    files["FacilitiesConfig.json"] = {{"type", "FacilitiesConfig"}, {"BucksPerIncome", 4}};
    // All three maps are needed, in this order: the loader rejects a missing map, a repeated one
    // and any other order.
    files["MapsConfig.json"] = {
        {"type", "MapsConfig"},
        {"DefaultMap", "Beggar"},
        {"Maps",
         {Map("Beggar", "Homeless_Production_BeggarArea"), Map("Flats", "Flat_Production_Bakery"),
          Map("Mansion", "Mansion_Idle_Vault")}}};
    // PlayerHungerTime is omitted so that its default of 60 can be checked. The curve keys are
    // pairs that start with a number, so they become arrays such as [0, 0.5] and not objects.
    files["PlayerParametersConfig.json"] = {
        {"type", "PlayerParametersConfig"},
        {"PlayerHappinessTime", 120},
        {"PlayerHappinessAffect", {{"Keys", {{0, 0.5}, {1, 1}}}}},
        {"PlayerHungerAffect", {{"Keys", {{0, 1}}}}}};
    return files;
}

class ConfigsLoaderTest : public ::testing::Test {
protected:
    // Error texts begin with this folder's own name and leave out the temporary path above it,
    // which lets the tests compare whole messages.
    std::filesystem::path Folder() const { return _dir.path() / "Configs"; }

    // Overwrites files of the same name but removes nothing, so a record dropped from the map
    // stays on disk if an earlier call wrote it.
    void WriteAll(const std::map<std::string, json>& files) const {
        std::filesystem::create_directories(Folder());
        for (const auto& [name, record] : files) WriteText(name, record.dump(2));
    }
    void WriteText(const std::string& name, const std::string& text) const {
        _dir.Write("Configs/" + name, text);
    }

    // Loads the folder, expecting a failure, and returns its message.
    std::string LoadError() const {
        Configs configs;
        // 77 differs from the 4 in the valid record, so a loader that filled the caller's object
        // before finding the error would be caught here.
        configs.Facilities.BucksPerIncome = 77;
        std::string error;
        EXPECT_FALSE(ConfigsLoader::Load(Folder(), configs, error));
        EXPECT_EQ(configs.Facilities.BucksPerIncome, 77) << "a failed load changed the records";
        return error;
    }

    // Starts from a fresh valid set each time, so the message returned comes from the given change
    // alone. The change may edit, add or erase whole files, since it receives the full map.
    std::string ErrorWith(const std::function<void(std::map<std::string, json>&)>& change) const {
        auto files = ValidRecords();
        change(files);
        WriteAll(files);
        return LoadError();
    }

    testing_support::TempDir _dir;
};

TEST_F(ConfigsLoaderTest, LoadsOneRecordOfEveryType) {
    WriteAll(ValidRecords());
    // A file that is not JSON may lie in the folder without failing the load.
    WriteText("BALANCE.md", "notes are not records");
    Configs configs;
    std::string error;
    ASSERT_TRUE(ConfigsLoader::Load(Folder(), configs, error)) << error;
    EXPECT_EQ(configs.Facilities.BucksPerIncome, 4);
    // Not in the record, so 20 is the default. The same holds for PlayerHungerTime,
    // MapBalanceMultiplier and LevelCap below.
    EXPECT_EQ(configs.Facilities.UpgradeTicksRequired, 20);
    EXPECT_EQ(configs.Assets.UIParamEmoji, "Templates/Emoji.json");
    EXPECT_EQ(configs.Consent.PrivacyPolicyUrl, "https://example.org/privacy");
    EXPECT_EQ(configs.PlayerParameters.PlayerHappinessTime, 120);
    EXPECT_EQ(configs.PlayerParameters.PlayerHungerTime, 60);
    EXPECT_EQ(configs.PlayerParameters.GetModifierValue(ePlayerParam::Happiness, 0), 0.5f);
    // The record names its scene by text and has SceneSubID 0, yet the lookup by number with sub
    // ID -1 still finds it and its zoom of 30.
    EXPECT_EQ(configs.Get<CameraConfig>().GetSceneCameraData(1017157114, -1).DefaultZoom, 30);
    ASSERT_EQ(configs.Maps.Maps.size(), 3u);
    const MapInfo& flats = configs.Maps.Maps[1];
    EXPECT_EQ(flats.MapType, eMap::Flats);
    EXPECT_EQ(flats.LevelForNextMap, 5);
    EXPECT_EQ(flats.MapBalanceMultiplier, 1);
    ASSERT_EQ(flats.Facilities.size(), 1u);
    EXPECT_EQ(flats.Facilities[0].Facility, eFacility::Flat_Production_Bakery);
    EXPECT_EQ(flats.Facilities[0].LevelCap, -1);
    EXPECT_EQ(flats.Facilities[0].GetUpgrade(2), 50);
    EXPECT_EQ(flats.GetMapXperienceFormula(1).GetValue(1), 100);
}

// A scene may be an integer in place of a name, and the number is stored unchanged.
TEST_F(ConfigsLoaderTest, CameraScenesMayBeGivenByNumber) {
    auto files = ValidRecords();
    files["CameraConfig.json"]["ScenesConfigs"][0]["Scene"] = -1066217967;
    WriteAll(files);
    Configs configs;
    std::string error;
    ASSERT_TRUE(ConfigsLoader::Load(Folder(), configs, error)) << error;
    EXPECT_EQ(configs.Camera.ScenesConfigs()[0].Scene, -1066217967);
}

TEST_F(ConfigsLoaderTest, AMissingFolderIsAnError) {
    Configs configs;
    std::string error;
    EXPECT_FALSE(ConfigsLoader::Load(_dir.path() / "Nowhere", configs, error));
    // rfind with position 0 matches only at the start, so this is a prefix test and the message
    // may go on after it.
    EXPECT_EQ(error.rfind("Nowhere: no such folder", 0), 0u) << error;
}

// Each case breaks one thing in the valid set and gives the full message expected. The message
// leads with the file, then the path to the field with list indexes from 0, then the reason.
// Comparing whole strings means that rewording an error in the loader requires an edit here.
TEST_F(ConfigsLoaderTest, ErrorsNameTheFileAndTheField) {
    using Files = std::map<std::string, json>;
    struct Case {
        std::function<void(Files&)> Change;
        const char* Error;
    };
    const Case cases[] = {
        {[](Files& f) { f["MapsConfig.json"]["Maps"][1]["Facilities"][0]["Facility"] = "Foo"; },
         "Configs/MapsConfig.json: Maps[1].Facilities[0].Facility: unknown eFacility \"Foo\""},
        {[](Files& f) {
             f["MapsConfig.json"]["Maps"][0]["Facilities"][0]["IncomeFormula"] = json::array();
         },
         "Configs/MapsConfig.json: Maps[0].Facilities[0].IncomeFormula: needs at least one "
         "segment"},
        {[](Files& f) {
             // A missing formula reads as an empty one and gives the same message as the case
             // above.
             f["MapsConfig.json"]["Maps"][2]["Facilities"][0].erase("XpRewardFormula");
         },
         "Configs/MapsConfig.json: Maps[2].Facilities[0].XpRewardFormula: needs at least one "
         "segment"},
        {[](Files& f) { f["MapsConfig.json"]["Maps"][1]["XpReqiorementFormula"] = json::array(); },
         "Configs/MapsConfig.json: Maps[1].XpReqiorementFormula: needs at least one segment"},
        {[](Files& f) {
             auto& list = f["MapsConfig.json"]["Maps"][0]["Facilities"][0]["UpgradeFormula"];
             // Levels must rise from one segment to the next. Selection takes the last qualifying
             // segment, so with 10 before 1 the second would win at every level from 1 up and the
             // first would never be used there.
             list = {{{"FormulaType", "Static"}, {"FromLevel", 10}, {"K", 1}},
                     {{"FormulaType", "Static"}, {"FromLevel", 1}, {"K", 2}}};
         },
         "Configs/MapsConfig.json: Maps[0].Facilities[0].UpgradeFormula[1].FromLevel: 1 is not "
         "above the previous segment's 10"},
        {[](Files& f) {
             // The type has no default: leaving it out is an error that lists the accepted names.
             f["MapsConfig.json"]["Maps"][0]["Facilities"][0]["ProcessingFormula"][0].erase(
                 "FormulaType");
         },
         "Configs/MapsConfig.json: Maps[0].Facilities[0].ProcessingFormula[0].FormulaType: missing "
         "(None, KoefSqMultiply_PlusBonus or Static)"},
        {[](Files& f) { f["MapsConfig.json"]["Maps"].erase(1); },
         "Configs/MapsConfig.json: Maps: no entry for Flats"},
        {[](Files& f) { f["MapsConfig.json"]["Maps"][2]["MapType"] = "Flats"; },
         "Configs/MapsConfig.json: Maps[2].MapType: Flats is listed twice (first at Maps[1])"},
        {[](Files& f) {
             // With Flats first, the fault is reported at index 1, where Beggar follows a map that
             // should come later in play.
             std::swap(f["MapsConfig.json"]["Maps"][0], f["MapsConfig.json"]["Maps"][1]);
         },
         "Configs/MapsConfig.json: Maps[1].MapType: Beggar comes after Flats; maps go in play "
         "order Beggar, Flats, Mansion"},
        {[](Files& f) { f["MapsConfig.json"]["Maps"][0].erase("MapType"); },
         "Configs/MapsConfig.json: Maps[0].MapType: names no map"},
        {[](Files& f) { f["MapsConfig.json"]["DefaultMap"] = "Undefined"; },
         "Configs/MapsConfig.json: DefaultMap: names no map"},
        {[](Files& f) {
             // The added Toilet sits between the two Bakery entries, at indexes 0 and 2, so the
             // check must look beyond the neighbouring entry.
             f["MapsConfig.json"]["Maps"][1]["Facilities"].push_back(
                 Facility("Flat_Interaction_Toilet"));
             f["MapsConfig.json"]["Maps"][1]["Facilities"].push_back(
                 Facility("Flat_Production_Bakery"));
         },
         "Configs/MapsConfig.json: Maps[1].Facilities[2].Facility: Flat_Production_Bakery is "
         "listed "
         "twice (first at Facilities[0])"},
        {[](Files& f) { f["MapsConfig.json"]["Maps"][1]["Facilities"][0]["LevelCap"] = "ten"; },
         "Configs/MapsConfig.json: Maps[1].Facilities[0].LevelCap: expected an integer, found a "
         "string"},
        {[](Files& f) {
             // Hunger is valid, so the error points at index 1 and not at the list as a whole.
             f["MapsConfig.json"]["Maps"][1]["ActiveParamsOnMap"] = {"Hunger", "Thirst"};
         },
         "Configs/MapsConfig.json: Maps[1].ActiveParamsOnMap[1]: unknown ePlayerParam \"Thirst\""},
        {[](Files& f) { f["MapsConfig.json"]["Maps"][1]["LevelForNextmap"] = 3; },
         "Configs/MapsConfig.json: Maps[1].LevelForNextmap: unknown member"},
        {[](Files& f) {
             // Two numbers form an array of the wrong length, which is why the message says it
             // found an array.
             f["FacilitiesConfig.json"]["VfxSpawnOffset"] = {0, 1};
         },
         "Configs/FacilitiesConfig.json: VfxSpawnOffset: expected [x, y, z], found an array"},
        {[](Files& f) {
             f["PlayerParametersConfig.json"]["PlayerHungerAffect"]["Keys"] = json::array();
         },
         "Configs/PlayerParametersConfig.json: PlayerHungerAffect: needs at least one key"},
        {[](Files& f) { f["PlayerParametersConfig.json"]["PlayerHungerTime"] = 0; },
         "Configs/PlayerParametersConfig.json: PlayerHungerTime: must be above 0 seconds"},
        {[](Files& f) { f["CameraConfig.json"]["ScenesConfigs"] = json::array(); },
         "Configs/CameraConfig.json: ScenesConfigs: needs at least one entry"},
        {[](Files& f) { f["CameraConfig.json"]["ScenesConfigs"][0]["Scene"] = "MAP_Flats"; },
         "Configs/CameraConfig.json: ScenesConfigs[0].Scene: unknown static scene \"MAP_Flats\""},
        {[](Files& f) { f["CameraConfig.json"]["ScenesConfigs"][0]["Scene"] = 2.5; },
         "Configs/CameraConfig.json: ScenesConfigs[0].Scene: expected a static scene name "
         "(Main_Game, Main_Loader) or its identifier"},
        {[](Files& f) { f["ConsentConfig.json"]["PrivacyPolicyUrl"] = "file:///etc/passwd"; },
         "Configs/ConsentConfig.json: PrivacyPolicyUrl: \"file:///etc/passwd\" is not an absolute "
         "https:// address"},
        {[](Files& f) { f["ConsentConfig.json"].erase("PrivacyPolicyUrl"); },
         "Configs/ConsentConfig.json: PrivacyPolicyUrl: \"\" is not an absolute https:// address"},
        {[](Files& f) { f.erase("PlayerParametersConfig.json"); },
         "Configs: no PlayerParametersConfig record (a file {\"type\": \"PlayerParametersConfig\", "
         "...})"},
        {[](Files& f) { f["ZExtraCamera.json"] = f["CameraConfig.json"]; },
         "Configs/ZExtraCamera.json: type: a second CameraConfig record (the first is in "
         "Configs/CameraConfig.json)"},
        {[](Files& f) {
             f["Other.json"] = {{"type", "WeatherConfig"}};
         },
         "Configs/Other.json: type: unknown record type \"WeatherConfig\""},
        {[](Files& f) { f["AssetsConfig.json"].erase("type"); },
         "Configs/AssetsConfig.json: type: missing: the record type, for example \"MapsConfig\""},
        {[](Files& f) {
             // The file parses as JSON but its top level is not an object, so the error comes
             // before any look at the type.
             f["AssetsConfig.json"] = json::array({1, 2});
         },
         "Configs/AssetsConfig.json: expected an object {\"type\": ..., ...}"},
    };
    for (const Case& c : cases) {
        // Needed because WriteAll leaves old files behind. Without it the erased
        // PlayerParametersConfig.json would still be there from the case before, and
        // ZExtraCamera.json would stay for the cases after it.
        std::filesystem::remove_all(Folder());
        EXPECT_EQ(ErrorWith(c.Change), c.Error);
    }
}

TEST_F(ConfigsLoaderTest, SyntaxErrorsNameTheFileAndThePlace) {
    WriteAll(ValidRecords());
    WriteText("MapsConfig.json", "{\"type\": \"MapsConfig\",\n  \"Maps\": [}\n");
    const std::string error = LoadError();
    EXPECT_EQ(error.rfind("Configs/MapsConfig.json: invalid JSON: ", 0), 0u) << error;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

// An empty file counts as broken JSON and is blamed by name; it is not skipped and then reported
// as a missing record.
TEST_F(ConfigsLoaderTest, AnEmptyFileIsAnError) {
    WriteAll(ValidRecords());
    WriteText("AssetsConfig.json", "");
    EXPECT_EQ(LoadError().rfind("Configs/AssetsConfig.json: invalid JSON: ", 0), 0u);
}

TEST_F(ConfigsLoaderTest, FilesAreReadInNameOrderSoTheFirstDuplicateIsNamed) {
    auto files = ValidRecords();
    // The digit sorts before the letter C, so this copy is read first and the usual
    // CameraConfig.json becomes the second record, the one the error names. In the ZExtraCamera
    // case the added file is the later one.
    files["0_Camera.json"] = files["CameraConfig.json"];
    WriteAll(files);
    EXPECT_EQ(LoadError(),
              "Configs/CameraConfig.json: type: a second CameraConfig record (the "
              "first is in Configs/0_Camera.json)");
}

}  // namespace
}  // namespace game
