/*
 * Loads the config files kept in the source tree and checks the rules that the records have to
 * keep among themselves. The fixture loads them anew for each test and stops the test if that
 * fails, so the bodies work on a complete set. Most checks walk all maps and their facilities and
 * stream the name and level into the message, which points to the entry to correct. The others
 * look up a single map, facility or record by its key.
 */
#include "game/model/config/ConfigsLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace game {
namespace {

// tests/game/config/ -> the source tree's root.
std::filesystem::path ShippedConfigsFolder() {
    // The first step up drops the file name, the next three drop config, game and tests. If the
    // compiler was given a relative path, the result is relative too and depends on the working
    // directory.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "assets" / "Resources" / "Configs";
}

class ShippedConfigsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test reads half-loaded
        // records.
        ASSERT_TRUE(ConfigsLoader::Load(ShippedConfigsFolder(), _configs, error)) << error;
    }
    // Dereferences the lookup at once, so it may be asked only for a map that the shipped list
    // holds.
    const MapInfo& Map(eMap map) const { return *_configs.Maps.GetMapInfo(map); }

    Configs _configs;
};

// Facility numbers carry their map in the hundreds. Integer division drops the last two digits, so
// a facility numbered 205 would belong to map 2. A new facility has to be numbered by this scheme.
eMap MapOf(eFacility facility) {
    return static_cast<eMap>(static_cast<int32_t>(facility) / 100);
}

TEST_F(ShippedConfigsTest, EveryFacilityStandsOnItsMapOnce) {
    for (const auto& member : EnumMembers<eFacility>()) {
        // Undefined is a member of the enum but stands on no map.
        if (member.Value == eFacility::Undefined) continue;
        // Counts the maps that know the facility. 0 means that it was forgotten, 2 or more that
        // several maps claim it.
        int found = 0;
        for (const MapInfo& map : _configs.Maps.Maps) {
            if (map.GetFacilityInfo(member.Value)) {
                ++found;
                EXPECT_EQ(map.MapType, MapOf(member.Value)) << member.Name;
            }
        }
        EXPECT_EQ(found, 1) << member.Name;
    }
}

TEST_F(ShippedConfigsTest, NeedsRunDownOnTheFlatsAndTheMansionOnly) {
    EXPECT_TRUE(Map(eMap::Beggar).ActiveParamsOnMap.empty());
    for (eMap map : {eMap::Flats, eMap::Mansion}) {
        const auto& needs = Map(map).ActiveParamsOnMap;
        // Two entries, with both needs found among them, leave no room for a duplicate or a third
        // kind.
        EXPECT_EQ(needs.size(), 2u);
        EXPECT_NE(std::find(needs.begin(), needs.end(), ePlayerParam::Happiness), needs.end());
        EXPECT_NE(std::find(needs.begin(), needs.end(), ePlayerParam::Hunger), needs.end());
    }
}

TEST_F(ShippedConfigsTest, EveryLevelHasAUsableCycleAndARisingPrice) {
    for (const MapInfo& map : _configs.Maps.Maps) {
        for (const FacilityInfo& f : map.Facilities) {
            const std::string name = ToString(f.Facility);
            // A cap left at the default -1 would make the loop below run zero times and check
            // nothing, so the test stops here instead.
            ASSERT_GT(f.LevelCap, 1) << name;
            for (int32_t level = 1; level <= f.LevelCap; ++level) {
                EXPECT_GE(f.GetProcessing(level), 1) << name << " level " << level;
                EXPECT_GE(f.GetIncome(level), 0) << name << " level " << level;
                EXPECT_GE(f.GetXperience(level), 0) << name << " level " << level;
                // The price is stored under the level it leads to, so the last level has no next
                // price to check. With a cap of 5, the last comparison is the price of level 5
                // against that of level 4.
                if (level < f.LevelCap) {
                    EXPECT_GT(f.GetUpgrade(level + 1), 0) << name << " level " << level;
                    // An equal price passes; only a drop from one level to the next fails.
                    EXPECT_GE(f.GetUpgrade(level + 1), f.GetUpgrade(level))
                        << name << " level " << level;
                }
            }
            // A reward paid into a need has to say which need.
            if (f.RewardType == eFacilityReward::PlayerParam) {
                EXPECT_NE(f.RewardParam, ePlayerParam::Undefined) << name;
            }
            // The living place is the one money facility that may earn nothing at level 1.
            if (f.RewardType == eFacilityReward::Money &&
                f.Facility != eFacility::Homeless_LivingPlace) {
                EXPECT_GT(f.GetIncome(1), 0) << name;
            }
        }
    }
}

TEST_F(ShippedConfigsTest, ExperienceNeededIsPositiveAtEveryLevel) {
    for (const MapInfo& map : _configs.Maps.Maps) {
        for (int32_t level = 1; level <= 60; ++level) {
            // The level both picks the formula and goes into it, so each formula is tested on the
            // levels where it applies.
            EXPECT_GT(map.GetMapXperienceFormula(level).GetValue(level), 0)
                << ToString(map.MapType) << " level " << level;
        }
    }
}

TEST_F(ShippedConfigsTest, MapsOpenOneAfterAnother) {
    // The level is stored on the map that the player leaves: the beggar map holds the one that
    // opens the flats, the flats the one for the mansion.
    const int32_t flatsAt = Map(eMap::Beggar).LevelForNextMap;
    const int32_t mansionAt = Map(eMap::Flats).LevelForNextMap;
    EXPECT_GT(flatsAt, 1);
    EXPECT_GT(mansionAt, flatsAt);
    EXPECT_EQ(_configs.Maps.DefaultMap, eMap::Beggar);
    // Something must earn (and the needs must be refillable) the moment the player arrives.
    for (eFacility f : {eFacility::Flat_Production_ITPlace, eFacility::Flat_Interaction_Kitchen,
                        eFacility::Flat_Interaction_Toilet}) {
        // Unlocking exactly at the arrival level is early enough, hence less or equal.
        EXPECT_LE(Map(eMap::Flats).GetFacilityInfo(f)->UnlocksAtPlayerLevel, flatsAt)
            << ToString(f);
    }
    for (eFacility f :
         {eFacility::Mansion_Production_Building_1, eFacility::Mansion_Interaction_Kitchen,
          eFacility::Mansion_Interaction_Bedroom}) {
        EXPECT_LE(Map(eMap::Mansion).GetFacilityInfo(f)->UnlocksAtPlayerLevel, mansionAt)
            << ToString(f);
    }
    // No earlier map leads here, so the first earner has to be open by level 1. The default -1
    // passes as well.
    EXPECT_LE(Map(eMap::Beggar)
                  .GetFacilityInfo(eFacility::Homeless_Production_BeggarArea)
                  ->UnlocksAtPlayerLevel,
              1);
}

TEST_F(ShippedConfigsTest, TheMansionArrivalGiftPaysTheFirstUpgrade) {
    // The arrival walk-through leaves exactly 300 in the first building's storage.
    const FacilityInfo& first =
        *Map(eMap::Mansion).GetFacilityInfo(eFacility::Mansion_Production_Building_1);
    EXPECT_LE(first.GetIncome(1), 300);
    // The entry for level 2 is the price of the first upgrade, so the gift has to cover it in
    // full.
    EXPECT_LE(first.GetUpgrade(2), 300);
}

TEST_F(ShippedConfigsTest, ManagersOnlyWhereAZoneBringsThem) {
    for (const MapInfo& map : _configs.Maps.Maps) {
        for (const FacilityInfo& f : map.Facilities) {
            const std::string name = ToString(f.Facility);
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a test for the prefix.
            const bool line = name.rfind("Mansion_Production_", 0) == 0;
            const bool desk = f.Facility == eFacility::Flat_Production_ITPlace;
            // -1 means that the facility gets no manager. Any other value has to be above 1, since
            // he comes with an upgrade and not with the first level.
            if (f.ManagerIntroductionAt != -1) {
                EXPECT_TRUE(line || desk) << name;
                EXPECT_GT(f.ManagerIntroductionAt, 1) << name;
            }
            // A sleeping manager's staggered start reads the number after the last '_'.
            if (f.ManagerCanSleep) {
                EXPECT_TRUE(line) << name;
                // 0 is missing from the set on purpose of the check: a name with no digit from 1
                // to 9 gives no place in the row to count from.
                EXPECT_NE(name.find_last_of("123456789"), std::string::npos) << name;
            }
        }
    }
}

TEST_F(ShippedConfigsTest, PlacesLieOnTheGround) {
    for (const MapInfo& map : _configs.Maps.Maps) {
        for (const glm::vec3& p : {map.PlayerSpawnPosition, map.FirstPlayerSpawnPosition,
                                   map.FirstTimeMapOverviewPosition}) {
            // The height has to be exactly 0, so no tolerance is given. The two limits below allow
            // 30 units across and 60 along, centred on the origin.
            EXPECT_EQ(p.y, 0) << ToString(map.MapType);
            EXPECT_LE(std::abs(p.x), 15) << ToString(map.MapType);
            EXPECT_LE(std::abs(p.z), 30) << ToString(map.MapType);
        }
        // 0 is the record's default zoom, so a value above it proves that the map sets its own.
        // The beggar map may leave it out.
        if (map.MapType != eMap::Beggar) {
            EXPECT_GT(map.FirstTimeMapOverviewZoom, 0) << ToString(map.MapType);
        }
    }
}

TEST_F(ShippedConfigsTest, OtherRecordsHoldWhatTheGameReads) {
    // No web page: the consent window shows the game's own privacy notice and terms.
    EXPECT_EQ(_configs.Consent.PrivacyPolicyUrl, "");
    // An unknown scene falls back to the list's first entry, so getting some record proves
    // nothing. Only the scene number in the answer shows that this scene has its own.
    EXPECT_EQ(_configs.Camera.GetSceneCameraData(1017157114, -1).Scene, 1017157114);  // Main_Game
    // A full need must not change anything, so both curves have to end at 1.
    EXPECT_EQ(_configs.PlayerParameters.GetModifierValue(ePlayerParam::Happiness, 1), 1.0f);
    EXPECT_EQ(_configs.PlayerParameters.GetModifierValue(ePlayerParam::Hunger, 1), 1.0f);
    // These lines check that a value is present, not that it leads to an existing asset.
    EXPECT_FALSE(_configs.Assets.UIWorldNotification.empty());
    EXPECT_FALSE(_configs.Assets.UIParamEmoji.empty());
    EXPECT_FALSE(_configs.Assets.Tutorial_MoveAroundView.empty());
    EXPECT_FALSE(_configs.Assets.Tutorial_FootstepsObject.empty());
}

}  // namespace
}  // namespace game
