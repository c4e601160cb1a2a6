/*
 * Checks the lookups and default values of the config records, on objects the tests make
 * themselves. A test fills a record by hand or leaves it freshly constructed, asks it a question
 * and compares the answer with a literal. Where several entries could answer, they carry different
 * values, so the result shows which one was picked. No state is shared between the tests.
 */
#include "game/model/config/CameraConfig.h"
#include "game/model/config/ConsentConfig.h"
#include "game/model/config/MapInfo.h"
#include "game/model/config/MapsConfig.h"
#include "game/model/config/PlayerParametersConfig.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(CameraConfigTest, SceneCameraDataFallsBackFromSubIdToSceneToFirstEntry) {
    CameraConfig config;
    // Each entry reads scene, index, zoom. Pair 5/2 is there twice, and the lookup has to stop at
    // the first, giving 30 and not 35.
    config.SetScenesConfigs({{7, 0, 10}, {5, 1, 20}, {5, 2, 30}, {5, 2, 35}, {9, 0, 40}});
    struct Case {
        int32_t Scene;
        int32_t Index;
        float Zoom;
    };
    // Index -1 matches no entry, so it asks for the scene alone. 5/8 and 9/3 name a missing index
    // and get their scene's first entry, 20 and 40. Scene 4 is missing altogether and ends at the
    // list's first entry, 10.
    const Case cases[] = {
        {5, -1, 20}, {5, 2, 30}, {5, 1, 20}, {5, 8, 20}, {9, 3, 40}, {4, -1, 10}, {4, 2, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(config.GetSceneCameraData(c.Scene, c.Index).DefaultZoom, c.Zoom)
            << c.Scene << "/" << c.Index;
    }
}

TEST(CameraConfigTest, AnEmptyListGivesDefaultSettings) {
    const CameraConfig config;
    // There is no first entry to fall back on here, so the zoom comes from a default-made record.
    EXPECT_EQ(config.GetSceneCameraData(1, -1).DefaultZoom, 32.5f);
}

TEST(PlayerParametersConfigTest, ModifierComesFromTheNeedsCurve) {
    PlayerParametersConfig config;
    // Halfway between the two keys the curve has to give their mean, (0.5 + 1) / 2 = 0.75.
    config.PlayerHappinessAffect.SetKeys({{0, 0.5f, 0, 0}, {1, 1, 0, 0}});
    // A single key makes the curve constant, so 0.7 also reads 0.25.
    config.PlayerHungerAffect.SetKeys({{0, 0.25f, 0, 0}});
    EXPECT_EQ(config.GetModifierValue(ePlayerParam::Happiness, 0), 0.5f);
    EXPECT_EQ(config.GetModifierValue(ePlayerParam::Happiness, 1), 1.0f);
    EXPECT_EQ(config.GetModifierValue(ePlayerParam::Happiness, 0.5f), 0.75f);
    EXPECT_EQ(config.GetModifierValue(ePlayerParam::Hunger, 0.7f), 0.25f);
    EXPECT_EQ(config.GetModifierValue(ePlayerParam::Undefined, 0), 1.0f);
    // A raw number cast to the enum has to end in the same fixed 1 as Undefined, not in one of the
    // curves.
    EXPECT_EQ(config.GetModifierValue(static_cast<ePlayerParam>(9), 0), 1.0f);
}

TEST(PlayerParametersConfigTest, DefaultsAreOneMinuteEach) {
    const PlayerParametersConfig config;
    EXPECT_EQ(config.PlayerHappinessTime, 60);
    EXPECT_EQ(config.PlayerHungerTime, 60);
}

TEST(MapsConfigTest, LookupsTakeTheFirstMatch) {
    MapsConfig config;
    config.Maps.resize(2);
    config.Maps[0].MapType = eMap::Beggar;
    config.Maps[1].MapType = eMap::Flats;
    config.Maps[1].Facilities.resize(2);
    config.Maps[1].Facilities[0].Facility = eFacility::Flat_Production_Bakery;
    config.Maps[1].Facilities[0].LevelCap = 4;
    // A second bakery whose cap stays at the default -1; reading 4 below proves that the first
    // match wins.
    config.Maps[1].Facilities[1].Facility = eFacility::Flat_Production_Bakery;
    // The second number is the level from which a formula holds. Level 4 still uses the static 10,
    // while level 6 uses the one from level 5: 1 * 6 * 6 + 0 = 36.
    config.Maps[1].SetXpReqiorementFormula(
        {{eFormulaType::Static, 1, 10}, {eFormulaType::KoefSqMultiply_PlusBonus, 5, 1, 0}});

    // Comparing addresses shows that the lookup hands out the stored element itself and not a
    // copy.
    EXPECT_EQ(config.GetMapInfo(eMap::Flats), &config.Maps[1]);
    EXPECT_EQ(config.GetMapInfo(eMap::Mansion), nullptr);
    const MapInfo& flats = config.Maps[1];
    ASSERT_NE(flats.GetFacilityInfo(eFacility::Flat_Production_Bakery), nullptr);
    EXPECT_EQ(flats.GetFacilityInfo(eFacility::Flat_Production_Bakery)->LevelCap, 4);
    EXPECT_EQ(flats.GetFacilityInfo(eFacility::Flat_Production_Courier), nullptr);
    EXPECT_EQ(flats.GetMapXperienceFormula(4).GetValue(4), 10);
    EXPECT_EQ(flats.GetMapXperienceFormula(6).GetValue(6), 36);
}

TEST(MapsConfigTest, FreshRecordsHoldTheDefaults) {
    const MapsConfig maps;
    EXPECT_EQ(maps.DefaultMap, eMap::Beggar);
    const MapInfo map;
    EXPECT_EQ(map.LevelForNextMap, 0);
    EXPECT_EQ(map.MapBalanceMultiplier, 1);
    EXPECT_EQ(map.FirstTimeMapOverviewZoom, 0);
    const FacilityInfo facility;
    // -1 stands for not set in these fields, which keeps them apart from any real level.
    EXPECT_EQ(facility.UnlocksAtPlayerLevel, -1);
    EXPECT_EQ(facility.LevelCap, -1);
    EXPECT_EQ(facility.ManagerIntroductionAt, -1);
    EXPECT_FALSE(facility.SelfComplete);
    EXPECT_FALSE(facility.IdleFacility);
    EXPECT_FALSE(facility.ManagerCanSleep);
}

TEST(ConsentConfigTest, OnlyAbsoluteHttpsAddressesAreSafe) {
    struct Case {
        const char* Address;
        bool Safe;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"https://example.org", true},
        {"https://example.org/p?lang=en#top", true},
        {"http://example.org/privacy", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;end", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///privacy", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"HTTPS://example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConsentConfig::IsSafeWebAddress(c.Address), c.Safe) << c.Address;
    }
}

}  // namespace
}  // namespace game
