/*
 * Exercises importing a save file into a settings store, from a complete good file to single
 * values out of range. GoodSave builds a save that the import accepts, and the tests pass it on
 * whole, reduced to one record or with one member changed. The fixture writes it to a temporary
 * file and calls the import with the loaded configs and a backup folder. Results are judged by the
 * return code, the captured error lines, the committed settings and the backup files. A refused
 * import must leave the settings as they were and write no backup, while an accepted one keeps the
 * old settings in a numbered file.
 */
#include "game/app/SaveTools.h"

#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsExport.h"
#include "game/model/MapsModelSave.h"
#include "game/model/PlayerParametersModelSave.h"
#include "game/model/ProgressionModelSave.h"
#include "game/model/StorageModelSave.h"
#include "game/model/TutorialModelSave.h"
#include "game/model/config/ConfigsLoader.h"
#include "support/RepositoryAssets.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

using nlohmann::json;

// A file that cannot be opened gives an empty string, which json::parse then rejects by throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A whole save as --export-save writes it: the street map with both of its
// facilities, a few steps of tutorial, some money.
json GoodSave() {
    MapsModelSave maps;
    maps.CurrentMap = eMap::Beggar;
    maps.LoadedeMaps = {eMap::Beggar};
    // The order matters to the range cases: BeggarArea becomes Facilities[0] and LivingPlace
    // Facilities[1], and the expected error texts name these indexes.
    for (eFacility type :
         {eFacility::Homeless_Production_BeggarArea, eFacility::Homeless_LivingPlace}) {
        auto data = std::make_shared<FacilityData>();
        data->Type = type;
        data->FacilityLevel = 2;
        data->UpgradeProgress = 15;
        data->UpgradeRequired = 90;
        data->ProcessingsTotal = 7;
        data->ProcessingProgress = 1.5f;
        data->ProcessingRequired = 3;
        data->IncomeStored = 20;
        data->IncomePropsCount = 3;
        maps.Facilities.push_back(data);
    }
    PlayerParametersModelSave needs;
    needs.PlayerHappiness = 100;
    ProgressionModelSave progression;
    progression.CurrentPlayerXp = 12;
    progression.CurrentPlayerLevel = 2;
    StorageModelSave storage;
    storage.StorageItems[eStorageItem::Dollars] = 120;
    TutorialModelSave tutorial;
    tutorial.CompletedSteps = {eTutorialSteps::s1_homeless_move_player_around,
                               eTutorialSteps::s1_homeless_start_processing};
    json save = json::object();
    // Each record is stored as text under its own key, so the save is JSON whose record values are
    // strings holding JSON; the edit helpers have to parse them before changing a member.
    for (const ASaveData* record :
         std::initializer_list<const ASaveData*>{&maps, &needs, &progression, &storage, &tutorial})
        save[std::string(record->SaveKey())] = record->Serialize();
    // Must be a float: the import refuses play time given as the integer 120 or as text. Consent
    // below must be the integer 0 or 1.
    save["ingame_time_s"] = 120.0;
    save["consent_trigger"] = 1;
    return save;
}

// Changes one member of a record inside a save, as a hand editor would.
std::function<void(json&)> EditRecord(std::string_view key, std::function<void(json&)> edit) {
    // The key is copied into the closure, so the edit does not depend on the view passed in and
    // can be kept in the parameter table until its test runs.
    return [key = std::string(key), edit](json& save) {
        // Unwrap, edit and wrap again: the record has to go back as a string, the form in which
        // GoodSave stores it.
        json record = json::parse(save[key].get<std::string>());
        edit(record);
        save[key] = record.dump();
    };
}

std::function<void(json&)> SetRecordMember(std::string_view key, json::json_pointer member,
                                           json value) {
    // Indexing by a JSON pointer creates a member that is not there yet, which is how the
    // Undefined storage item gets into the record.
    return EditRecord(key, [member, value](json& record) { record[member] = value; });
}

class SaveToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no import is tried without
        // the configs.
        ASSERT_TRUE(ConfigsLoader::Load(
            testing_support::RepositoryAssets() / "Resources" / "Configs", _configs, error))
            << error;
        // The sink holds a pointer to this fixture, which is why TearDown must remove it before
        // the fixture is destroyed.
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Error) _errors += line + "\n";
        });
        // The state to be replaced: an old progression record, a consent value and one key that
        // the imported files do not contain, which shows whether a restore was full or partial.
        _store.SetString("GameplayCore.ProgressionModelSave",
                         R"({"CurrentPlayerXp":3.0,"CurrentPlayerLevel":1,"FreshSave":false})");
        _store.SetInt("consent_trigger", 1);
        _store.SetString("left_from_before", "kept only by a partial restore");
        // Commits the starting values, so Committed() includes them and changes pending later can
        // only come from an import.
        _store.CommitFrame();
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }

    int Import(const json& save, bool partial = false) {
        auto file = _dir.path() / "import.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the import opens it.
        std::ofstream(file) << save.dump();
        SaveTools::ImportOptions options;
        options.Partial = partial;
        options.BackupFolder = _dir.path() / "data";
        std::filesystem::create_directories(options.BackupFolder);
        return SaveTools::Import(_store, file.string(), _configs, options);
    }
    // Numbers start at 1 and go up with each accepted import; the path is built whether or not the
    // file exists.
    std::filesystem::path Backup(int n) const {
        return _dir.path() / "data" / ("settings.db.before-import-" + std::to_string(n) + ".json");
    }

    testing_support::TempDir _dir;
    Configs _configs;
    engine::MemorySettingsStore _store;
    // Gathers the error lines of a whole test; nothing empties it between two imports.
    std::string _errors;
};

TEST_F(SaveToolsTest, TheGoodSaveIsRestoredExactlyAndTheOldOneKeptEachTime) {
    const json before = engine::DumpAll(_store);
    ASSERT_EQ(Import(GoodSave()), 0) << _errors;
    // Equality over the whole store means that left_from_before is gone: a full restore replaces
    // the settings rather than merging into them.
    EXPECT_EQ(engine::DumpAll(_store), GoodSave());
    EXPECT_FALSE(_store.HasPendingChanges());
    ASSERT_TRUE(std::filesystem::exists(Backup(1)));
    EXPECT_EQ(json::parse(ReadFile(Backup(1))), before);
    struct stat info {};
    ASSERT_EQ(::stat(Backup(1).c_str(), &info), 0);
    // The mask drops the file type bits; 0600 lets the owner read and write and gives nobody else
    // access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A second import keeps the first backup as it was and adds the next one.
    json changed = GoodSave();
    changed["ingame_time_s"] = 240.0;
    ASSERT_EQ(Import(changed), 0) << _errors;
    EXPECT_EQ(json::parse(ReadFile(Backup(1))), before);
    // The second backup holds the state that the second import replaced, which is the good save
    // with 120.0 seconds, not the new 240.0.
    EXPECT_EQ(json::parse(ReadFile(Backup(2))), GoodSave());
    EXPECT_EQ(_store.GetFloat("ingame_time_s"), 240.0);
}

TEST_F(SaveToolsTest, AnEmptyFileRestoresNothingEvenAsAPartialRestore) {
    const engine::SettingsMap before = _store.Committed();
    // Partial mode relaxes the rule about missing records, not the rule that there must be at
    // least one.
    for (bool partial : {false, true}) {
        EXPECT_NE(Import(json::object(), partial), 0);
        EXPECT_NE(_errors.find("holds no records"), std::string::npos) << _errors;
        EXPECT_EQ(_store.Committed(), before);
    }
    EXPECT_FALSE(std::filesystem::exists(Backup(1)));
}

TEST_F(SaveToolsTest, APartialFileIsRefusedUnlessAskedForAndThenKeepsTheOtherRecords) {
    json part = json::object();
    part["GameplayCore.StorageModelSave"] = GoodSave()["GameplayCore.StorageModelSave"];
    const engine::SettingsMap before = _store.Committed();
    EXPECT_NE(Import(part), 0);
    // One record of five is present, so the message lists the other four; the absent play time and
    // consent are not named as lacking.
    EXPECT_NE(_errors.find("lacks GameplayCore.MapsModelSave, "
                           "GameplayCore.PlayerParametersModelSave, "
                           "GameplayCore.ProgressionModelSave, GameplayCore.TutorialModelSave;"),
              std::string::npos)
        << _errors;
    EXPECT_NE(_errors.find("--partial"), std::string::npos) << _errors;
    EXPECT_EQ(_store.Committed(), before);
    EXPECT_FALSE(std::filesystem::exists(Backup(1)));

    ASSERT_EQ(Import(part, true), 0) << _errors;
    // The expected result is the old settings with just the storage record put in, so the
    // progression record, the consent value and left_from_before must survive.
    engine::SettingsMap after = before;
    after["GameplayCore.StorageModelSave"] =
        part["GameplayCore.StorageModelSave"].get<std::string>();
    EXPECT_EQ(_store.Committed(), after);
    EXPECT_TRUE(std::filesystem::exists(Backup(1)));
}

// One bad edit and the error it must cause. The name becomes part of the test's name, so it has to
// be unique and made of letters and digits.
struct OutOfRange {
    const char* name;
    std::function<void(json&)> edit;
    const char* errorPart;  // the key and the field
};

class SaveImportRanges : public SaveToolsTest, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(SaveImportRanges, AreRefusedBeforeAnythingIsWritten) {
    // Starts from the save that the import accepts, so a refusal can only come from the one edit.
    json save = GoodSave();
    GetParam().edit(save);
    const engine::SettingsMap before = _store.Committed();
    EXPECT_NE(Import(save), 0);
    EXPECT_NE(_errors.find(GetParam().errorPart), std::string::npos) << _errors;
    EXPECT_EQ(_store.Committed(), before);
    EXPECT_FALSE(_store.HasPendingChanges());
    EXPECT_FALSE(std::filesystem::exists(Backup(1)));
}

constexpr std::string_view kMaps = MapsModelSave::Key;
constexpr std::string_view kNeeds = PlayerParametersModelSave::Key;
constexpr std::string_view kProgression = ProgressionModelSave::Key;
constexpr std::string_view kStorage = StorageModelSave::Key;
constexpr std::string_view kTutorial = TutorialModelSave::Key;
using Ptr = json::json_pointer;

// Each entry's text must occur in the errors; many stop before the limits and so leave those open.
// Type 100 is Homeless_Production_BeggarArea, already used by entry 0, so giving it to entry 1
// makes a duplicate, while 200 belongs to another map. Pushing entry 0 again makes 3 facilities
// where Beggar allows 2; with map 0 the limit is 0, so the untouched 2 are too many. In the loaded
// maps 1, 2, 1 the repeat is reported at index 2. Amounts are printed as decimals, so -1 dollars
// appears as -1.0.
INSTANTIATE_TEST_SUITE_P(
    Saves, SaveImportRanges,
    ::testing::Values(
        OutOfRange{"NegativeMoney", SetRecordMember(kStorage, Ptr("/StorageItems/Dollars"), -1),
                   "\"GameplayCore.StorageModelSave\": StorageItems.Dollars: -1.0 is outside"},
        OutOfRange{"HugeMoney", SetRecordMember(kStorage, Ptr("/StorageItems/Dollars"), 1e308),
                   "\"GameplayCore.StorageModelSave\": StorageItems.Dollars: 1e+308"},
        OutOfRange{"UndefinedItem", SetRecordMember(kStorage, Ptr("/StorageItems/Undefined"), 5),
                   "\"GameplayCore.StorageModelSave\": StorageItems.Undefined: not an item"},
        OutOfRange{"PlayerLevelIntMax",
                   SetRecordMember(kProgression, Ptr("/CurrentPlayerLevel"), INT_MAX),
                   "\"GameplayCore.ProgressionModelSave\": CurrentPlayerLevel: 2147483647"},
        OutOfRange{"PlayerLevelZero", SetRecordMember(kProgression, Ptr("/CurrentPlayerLevel"), 0),
                   "\"GameplayCore.ProgressionModelSave\": CurrentPlayerLevel: 0 is outside"},
        OutOfRange{"NegativeXp", SetRecordMember(kProgression, Ptr("/CurrentPlayerXp"), -0.5),
                   "\"GameplayCore.ProgressionModelSave\": CurrentPlayerXp: -0.5"},
        OutOfRange{"FacilityLevelZero",
                   SetRecordMember(kMaps, Ptr("/Facilities/0/FacilityLevel"), 0),
                   "\"GameplayCore.MapsModelSave\": Facilities[0].FacilityLevel: 0 is outside"},
        OutOfRange{"FacilityLevelAboveItsCap",
                   SetRecordMember(kMaps, Ptr("/Facilities/1/FacilityLevel"), 6),
                   "\"GameplayCore.MapsModelSave\": Facilities[1].FacilityLevel: 6 is outside "
                   "1..5"},
        OutOfRange{"FacilityLevelIntMax",
                   SetRecordMember(kMaps, Ptr("/Facilities/0/FacilityLevel"), INT_MAX),
                   "Facilities[0].FacilityLevel: 2147483647"},
        OutOfRange{"UnknownFacilityType", SetRecordMember(kMaps, Ptr("/Facilities/0/Type"), 999),
                   "\"GameplayCore.MapsModelSave\": Facilities[0].Type: eFacility 999 is not a "
                   "facility of Beggar"},
        OutOfRange{"FacilityOfAnotherMap", SetRecordMember(kMaps, Ptr("/Facilities/0/Type"), 200),
                   "Facilities[0].Type: Flat_Production_Bakery is not a facility of Beggar"},
        OutOfRange{"FacilityTwice", SetRecordMember(kMaps, Ptr("/Facilities/1/Type"), 100),
                   "Facilities[1].Type: Homeless_Production_BeggarArea is listed twice"},
        OutOfRange{
            "MoreFacilitiesThanTheMapHas",
            EditRecord(kMaps, [](json& r) { r["Facilities"].push_back(r["Facilities"][0]); }),
            "\"GameplayCore.MapsModelSave\": Facilities: 3 entries, at most 2"},
        OutOfRange{"NegativeProcessings",
                   SetRecordMember(kMaps, Ptr("/Facilities/0/ProcessingsTotal"), -1),
                   "Facilities[0].ProcessingsTotal: -1 is outside"},
        OutOfRange{"NegativeProps",
                   SetRecordMember(kMaps, Ptr("/Facilities/0/IncomePropsCount"), -3),
                   "Facilities[0].IncomePropsCount: -3 is outside"},
        OutOfRange{"NegativeUpgradePayment",
                   SetRecordMember(kMaps, Ptr("/Facilities/0/UpgradeProgress"), -10),
                   "Facilities[0].UpgradeProgress: -10.0 is outside"},
        OutOfRange{"HugeIncome", SetRecordMember(kMaps, Ptr("/Facilities/1/IncomeStored"), 1e300),
                   "Facilities[1].IncomeStored: 1e+300"},
        OutOfRange{"NegativeCycleTime",
                   SetRecordMember(kMaps, Ptr("/Facilities/0/ProcessingRequired"), -3),
                   "Facilities[0].ProcessingRequired: -3.0 is outside"},
        OutOfRange{"UnknownCurrentMap", SetRecordMember(kMaps, Ptr("/CurrentMap"), 7),
                   "\"GameplayCore.MapsModelSave\": CurrentMap: eMap 7 is not a map"},
        OutOfRange{"FacilitiesWithoutAMap", SetRecordMember(kMaps, Ptr("/CurrentMap"), 0),
                   "\"GameplayCore.MapsModelSave\": Facilities: 2 entries, at most 0"},
        OutOfRange{"UnknownLoadedMap",
                   SetRecordMember(kMaps, Ptr("/LoadedeMaps"), json::array({1, 0})),
                   "LoadedeMaps[1]: eMap 0 is not a map"},
        OutOfRange{"LoadedMapTwice",
                   SetRecordMember(kMaps, Ptr("/LoadedeMaps"), json::array({1, 2, 1})),
                   "LoadedeMaps[2]: Beggar is listed twice"},
        OutOfRange{"HappinessBeyondFull", SetRecordMember(kNeeds, Ptr("/PlayerHappiness"), 151),
                   "\"GameplayCore.PlayerParametersModelSave\": PlayerHappiness: 151.0 is "
                   "outside 0.0..150.0"},
        OutOfRange{"HungerBetweenUnsetAndEmpty",
                   SetRecordMember(kNeeds, Ptr("/PlayerHunger"), -0.5),
                   "PlayerHunger: -0.5 is outside"},
        OutOfRange{"NegativeRestoreCount",
                   SetRecordMember(kNeeds, Ptr("/PlayerHungerRestoreCnt"), -1),
                   "PlayerHungerRestoreCnt: -1 is outside"},
        OutOfRange{
            "HundredThousandTutorialSteps",
            SetRecordMember(kTutorial, Ptr("/CompletedSteps"), json(std::vector<int>(100000, 0))),
            "\"GameplayCore.TutorialModelSave\": CompletedSteps: 100000 entries, at most "
            "11"},
        OutOfRange{"UnknownTutorialStep",
                   SetRecordMember(kTutorial, Ptr("/CompletedSteps"), json::array({0, 42})),
                   "CompletedSteps[1]: eTutorialSteps 42 is not a tutorial step"},
        OutOfRange{"TutorialStepTwice",
                   SetRecordMember(kTutorial, Ptr("/CompletedSteps"), json::array({3, 1, 3})),
                   "CompletedSteps[2]: s1_homeless_upgrade_facility is listed twice"},
        OutOfRange{"PlayTimeAsText", [](json& s) { s["ingame_time_s"] = "120"; },
                   "\"ingame_time_s\": expected seconds as a number"},
        OutOfRange{"PlayTimeAsInteger", [](json& s) { s["ingame_time_s"] = 120; },
                   "\"ingame_time_s\": expected seconds as a number"},
        OutOfRange{"NegativePlayTime", [](json& s) { s["ingame_time_s"] = -1.0; },
                   "\"ingame_time_s\": -1.0 is outside"},
        OutOfRange{"ConsentOtherThanYesOrNo", [](json& s) { s["consent_trigger"] = 2; },
                   "\"consent_trigger\": expected 0 or 1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
