/*
 * Pins the JSON text of the save records and what they accept when read back. Writing is compared
 * character by character, because member order, number format and enum values are all part of the
 * stored layout. Reading goes through ReadBack(), which parses the text and hands it to the
 * record's Deserialize(). Absent members keep their constructor values and unknown ones are
 * skipped, while a wrong type or range fails with a message that names the place.
 */
#include "game/model/MapsModelSave.h"
#include "game/model/PlayerParametersModelSave.h"
#include "game/model/ProgressionModelSave.h"
#include "game/model/StorageModelSave.h"
#include "game/model/TutorialModelSave.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;

namespace {

// Malformed JSON throws from parse() before the record is reached, so the texts given here must be
// valid JSON. A false result therefore comes from the record's own checks.
template <class T>
bool ReadBack(const std::string& text, T& out, std::string* error = nullptr) {
    std::string why;
    bool ok = out.Deserialize(nlohmann::json::parse(text), why);
    if (error) *error = why;
    return ok;
}

// The values are chosen to strain the number format: 5000000000 does not fit 32 bits, 0.1f has no
// exact binary form and 1e21 needs an exponent.
MapsModelSave SampleMaps() {
    MapsModelSave save;
    save.FreshSave = false;
    save.CurrentMap = eMap::Flats;
    save.LoadedeMaps = {eMap::Beggar, eMap::Flats};
    auto bakery = std::make_shared<FacilityData>();
    bakery->Type = eFacility::Flat_Production_Bakery;
    bakery->FacilityLevel = 4;
    bakery->UpgradeProgress = 99.5;
    bakery->UpgradeRequired = 100;
    bakery->ProcessingsTotal = 5000000000;
    bakery->ProcessingProgress = 0.1f;
    bakery->ProcessingRequired = 4;
    bakery->IncomeStored = 1e21;
    bakery->IncomePropsCount = 7;
    // Set to show that it is not stored: the expected text has no such member, and a record read
    // back holds -1 instead.
    bakery->CapPropsCount = 9;
    save.Facilities.push_back(bakery);
    return save;
}

}  // namespace

// Enums are written as numbers, here 2 for Flats and 200 for the bakery. The float 0.1f must come
// out as 0.1, not with the extra digits it shows when widened to double, and whole floating-point
// values keep a trailing .0.
TEST(SaveRecordsTest, MapsRecordIsWrittenInItsExactLayout) {
    EXPECT_EQ(
        SampleMaps().Serialize(),
        R"({"CurrentMap":2,"LoadedeMaps":[1,2],"Facilities":[{"Type":200,"FacilityLevel":4,)"
        R"("UpgradeProgress":99.5,"UpgradeRequired":100.0,"ProcessingsTotal":5000000000,)"
        R"("ProcessingProgress":0.1,"ProcessingRequired":4.0,"IncomeStored":1e+21,"IncomePropsCount":7}],)"
        R"("FreshSave":false})");
}

TEST(SaveRecordsTest, MapsRecordReadsBackAndForgetsThePropsCap) {
    MapsModelSave back;
    ASSERT_TRUE(ReadBack(SampleMaps().Serialize(), back));
    EXPECT_FALSE(back.FreshSave);
    EXPECT_EQ(back.CurrentMap, eMap::Flats);
    EXPECT_EQ(back.LoadedeMaps, (std::vector<eMap>{eMap::Beggar, eMap::Flats}));
    ASSERT_EQ(back.Facilities.size(), 1u);
    const FacilityData& f = *back.Facilities[0];
    EXPECT_EQ(f.Type, eFacility::Flat_Production_Bakery);
    EXPECT_EQ(f.FacilityLevel, 4);
    EXPECT_EQ(f.UpgradeProgress, 99.5);
    EXPECT_EQ(f.ProcessingsTotal, 5000000000);
    EXPECT_EQ(f.ProcessingProgress, 0.1f);
    EXPECT_EQ(f.IncomeStored, 1e21);
    EXPECT_EQ(f.IncomePropsCount, 7);
    EXPECT_EQ(f.CapPropsCount, -1);
    // Writing the copy again also covers the members not compared above, such as UpgradeRequired
    // and ProcessingRequired.
    EXPECT_EQ(back.Serialize(), SampleMaps().Serialize());
}

TEST(SaveRecordsTest, OtherRecordsAreWrittenInTheirExactLayouts) {
    PlayerParametersModelSave needs;
    needs.PlayerHappiness = 42.5f;
    needs.PlayerHappinessRestoreCnt = 3;
    needs.PlayerHunger = 0;
    // Needs a 64-bit counter; a 32-bit one would overflow.
    needs.PlayerHungerRestoreCnt = 9000000000;
    EXPECT_EQ(needs.Serialize(),
              R"({"PlayerHappiness":42.5,"PlayerHappinessRestoreCnt":3,"PlayerHunger":0.0,)"
              R"("PlayerHungerRestoreCnt":9000000000,"FreshSave":true})");

    ProgressionModelSave progression;
    progression.CurrentPlayerXp = 40;
    progression.CurrentPlayerLevel = 6;
    EXPECT_EQ(progression.Serialize(),
              R"({"CurrentPlayerXp":40.0,"CurrentPlayerLevel":6,"FreshSave":true})");

    StorageModelSave storage;
    EXPECT_EQ(storage.Serialize(), R"({"StorageItems":{},"FreshSave":true})");
    // Items are keyed by the enum member's name, whereas the tutorial steps below are written as
    // numbers. Renaming a storage item, or renumbering a step, would change what existing saves
    // mean.
    storage.StorageItems[eStorageItem::Dollars] = 120;
    EXPECT_EQ(storage.Serialize(), R"({"StorageItems":{"Dollars":120.0},"FreshSave":true})");

    TutorialModelSave tutorial;
    tutorial.CompletedSteps = {eTutorialSteps::s1_homeless_start_processing,
                               eTutorialSteps::s3_mansion_new_area};
    EXPECT_EQ(tutorial.Serialize(), R"({"CompletedSteps":[1,10],"FreshSave":true})");
}

TEST(SaveRecordsTest, EmptyObjectKeepsConstructorValues) {
    MapsModelSave maps;
    PlayerParametersModelSave needs;
    ProgressionModelSave progression;
    StorageModelSave storage;
    TutorialModelSave tutorial;
    ASSERT_TRUE(ReadBack("{}", maps));
    ASSERT_TRUE(ReadBack("{}", needs));
    ASSERT_TRUE(ReadBack("{}", progression));
    ASSERT_TRUE(ReadBack("{}", storage));
    ASSERT_TRUE(ReadBack("{}", tutorial));
    EXPECT_EQ(maps.CurrentMap, eMap::Undefined);
    EXPECT_TRUE(maps.Facilities.empty());
    // -2 lies outside the range a need can have, and the model replaces it with the full amount on
    // a new record.
    EXPECT_EQ(needs.PlayerHappiness, -2);
    EXPECT_EQ(needs.PlayerHunger, -2);
    EXPECT_EQ(progression.CurrentPlayerLevel, 1);
    EXPECT_EQ(progression.CurrentPlayerXp, 0);
    EXPECT_TRUE(storage.StorageItems.empty());
    EXPECT_TRUE(tutorial.CompletedSteps.empty());
    EXPECT_TRUE(tutorial.FreshSave);
}

TEST(SaveRecordsTest, UnknownMembersAreIgnoredAndIntegersReadIntoFloats) {
    ProgressionModelSave progression;
    // The whole number 40 must be accepted for a floating-point member, and the unknown list must
    // not make the read fail.
    ASSERT_TRUE(
        ReadBack(R"({"CurrentPlayerXp":40,"CurrentPlayerLevel":2,"Extra":[1,2]})", progression));
    EXPECT_EQ(progression.CurrentPlayerXp, 40.0);
    EXPECT_EQ(progression.CurrentPlayerLevel, 2);
}

// One rejected text. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores. The last member is a piece of text the error has to contain, not
// the whole message.
struct BadText {
    const char* name;
    const char* text;
    const char* errorMentions;
};

class SaveRecordsRejectTest : public ::testing::TestWithParam<BadText> {};

TEST_P(SaveRecordsRejectTest, RecordOfWrongShapeDoesNotRead) {
    MapsModelSave maps;
    std::string error;
    EXPECT_FALSE(ReadBack(GetParam().text, maps, &error));
    EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
}

// The maps record serves all cases because it combines integers, floats, a flag, a list and nested
// objects. 3000000000 is a valid integer but exceeds the 32-bit maximum of 2147483647; 1e300 fits
// a double but not a float. For nested values the error gives the path with the list index.
INSTANTIATE_TEST_SUITE_P(
    Texts, SaveRecordsRejectTest,
    ::testing::Values(BadText{"FractionInInteger", R"({"CurrentMap":1.5})", "CurrentMap"},
                      BadText{"TextForInteger", R"({"CurrentMap":"Flats"})", "CurrentMap"},
                      BadText{"IntegerOutOfRange", R"({"CurrentMap":3000000000})", "32-bit"},
                      BadText{"ObjectForList", R"({"LoadedeMaps":{}})", "LoadedeMaps"},
                      BadText{"NumberForFacility", R"({"Facilities":[3]})", "Facilities[0]"},
                      BadText{"WrongFacilityMember",
                              R"({"Facilities":[{"ProcessingProgress":"x"}]})",
                              "Facilities[0].ProcessingProgress"},
                      BadText{"FloatOutOfRange", R"({"Facilities":[{"ProcessingRequired":1e300}]})",
                              "float range"},
                      BadText{"FreshSaveNotBool", R"({"FreshSave":0})", "FreshSave"},
                      BadText{"NotAnObject", R"([1,2])", "object"}),
    [](const auto& info) { return info.param.name; });

TEST(SaveRecordsTest, StorageItemsAreKeyedByMemberName) {
    StorageModelSave storage;
    ASSERT_TRUE(ReadBack(R"({"StorageItems":{"Dollars":12.0}})", storage));
    EXPECT_EQ(storage.StorageItems.at(eStorageItem::Dollars), 12.0);
    StorageModelSave unknown;
    std::string error;
    // Unlike an unknown member of the record itself, an unknown item name makes the read fail.
    EXPECT_FALSE(ReadBack(R"({"StorageItems":{"Gold":1.0}})", unknown, &error));
    EXPECT_NE(error.find("Gold"), std::string::npos);
}
