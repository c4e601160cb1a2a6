/*
 * Checks the link between enum values, their names and their numbers. A template walks the member
 * table of each enum and converts every name both ways, while the other tests pin chosen numbers
 * and the handling of unknown input. Unit values also serve as bit sets, with their own rules for
 * acceptance and for joined names.
 */
#include "game/core/Enums.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game {
namespace {

template <class E>
void ExpectNamesRoundTrip() {
    std::set<std::string> names;
    for (const auto& member : EnumMembers<E>()) {
        EXPECT_STREQ(ToString(member.Value), member.Name);
        // Starts from the zero value, so a parse that reports success without writing its result
        // fails for any member that is not zero.
        E parsed{};
        EXPECT_TRUE(TryParse(member.Name, parsed)) << member.Name;
        EXPECT_EQ(parsed, member.Value) << member.Name;
        // insert reports false for a name already present, which catches two members sharing one
        // name.
        EXPECT_TRUE(names.insert(member.Name).second) << "twice: " << member.Name;
    }
}

TEST(EnumsTest, EveryMemberNameRoundTrips) {
    ExpectNamesRoundTrip<eMap>();
    ExpectNamesRoundTrip<eFacility>();
    ExpectNamesRoundTrip<eFacilityZone>();
    ExpectNamesRoundTrip<eFacilityReward>();
    ExpectNamesRoundTrip<ePlayerParam>();
    ExpectNamesRoundTrip<eStorageItem>();
    ExpectNamesRoundTrip<eUnit>();
    ExpectNamesRoundTrip<eAnimState>();
    ExpectNamesRoundTrip<eNotificationType>();
    ExpectNamesRoundTrip<InputState>();
    ExpectNamesRoundTrip<eTutorialSteps>();
    ExpectNamesRoundTrip<eTutorialMarkers>();
    ExpectNamesRoundTrip<eFormulaType>();
}

// Renumbering any of these members fails here even though the name tests would still pass. The two
// size checks also fail when a member is added to or removed from those enums, so they must be
// updated along with it.
TEST(EnumsTest, ValuesAreThoseOfTheSaveFormat) {
    EXPECT_EQ(int32_t(eMap::Mansion), 3);
    EXPECT_EQ(int32_t(eFacility::Homeless_LivingPlace), 101);
    EXPECT_EQ(int32_t(eFacility::Flat_Production_Courier), 204);
    EXPECT_EQ(int32_t(eFacility::Mansion_Interaction_Bedroom), 312);
    EXPECT_EQ(int32_t(eFacilityZone::WakeUpTrigger), 5);
    EXPECT_EQ(int32_t(eFacilityReward::Money_Instant), 4);
    EXPECT_EQ(int32_t(ePlayerParam::Hunger), 2);
    EXPECT_EQ(int32_t(eStorageItem::Dollars), 1);
    EXPECT_EQ(int32_t(eUnit::NPC), 4);
    EXPECT_EQ(int32_t(eAnimState::StandingSleep), 60);
    EXPECT_EQ(int32_t(eNotificationType::Happiness), 2);
    EXPECT_EQ(int32_t(InputState::Ended), 3);
    EXPECT_EQ(int32_t(eTutorialSteps::s3_mansion_new_area), 10);
    EXPECT_EQ(int32_t(eTutorialMarkers::beggar_collect), -1);
    EXPECT_EQ(int32_t(eTutorialMarkers::flats_courier_npc), 13);
    EXPECT_EQ(int32_t(eTutorialMarkers::facility_hunger), 888);
    EXPECT_EQ(int32_t(eTutorialMarkers::facility_happiness), 999);
    EXPECT_EQ(int32_t(eFormulaType::None), -1);
    EXPECT_EQ(int32_t(eFormulaType::Static), 1);
    EXPECT_EQ(EnumMembers<eFacility>().size(), 21u);
    EXPECT_EQ(EnumMembers<eTutorialMarkers>().size(), 17u);
}

// The odd spelling is the name that text must use; the corrected spelling does not parse.
TEST(EnumsTest, MisspeltNamesAreKept) {
    EXPECT_STREQ(ToString(eTutorialMarkers::masnion_first_start_cash), "masnion_first_start_cash");
    eTutorialMarkers marker{};
    EXPECT_FALSE(TryParse("mansion_first_start_cash", marker));
}

TEST(EnumsTest, UnknownTextsAndValuesHaveNoName) {
    // Begins as a real member so that the check after the three failed parses shows the output was
    // left alone. Matching is case-sensitive.
    eFacility facility = eFacility::Flat_Production_Bakery;
    EXPECT_FALSE(TryParse("Foo", facility));
    EXPECT_FALSE(TryParse("", facility));
    EXPECT_FALSE(TryParse("flat_production_bakery", facility));
    EXPECT_EQ(facility, eFacility::Flat_Production_Bakery);
    // A value without a member gives an empty string, not a null pointer. A combination of units
    // has no name either, although TryParse accepts joined names.
    EXPECT_STREQ(ToString(static_cast<eFacility>(205)), "");
    EXPECT_STREQ(ToString(eUnit::Player | eUnit::NPC), "");
}

TEST(EnumsTest, UnitIsAcceptedWhenNoBitIsOutsideTheSet) {
    struct Case {
        eUnit Allowed;
        eUnit Unit;
        bool Accepted;
    };
    // The unit passes when all its bits are among the allowed ones; sharing one bit is not enough,
    // so Player with Manager fails against Player. Undefined acts as the empty set: it passes
    // everywhere, but as the allowed set it admits only itself.
    const Case cases[] = {
        {eUnit::Player, eUnit::Player, true},
        {eUnit::Player, eUnit::Manager, false},
        {eUnit::Player | eUnit::NPC, eUnit::NPC, true},
        {eUnit::Player | eUnit::NPC, eUnit::Manager, false},
        {eUnit::Player | eUnit::NPC, eUnit::Player | eUnit::NPC, true},
        {eUnit::Player, eUnit::Player | eUnit::Manager, false},
        {eUnit::Undefined, eUnit::Player, false},
        {eUnit::Undefined, eUnit::Undefined, true},
        {eUnit::Manager, eUnit::Undefined, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUnitAccepted(c.Allowed, c.Unit), c.Accepted)
            << int(c.Allowed) << " / " << int(c.Unit);
    }
}

TEST(EnumsTest, UnitSetsParseFromJoinedNames) {
    eUnit set = eUnit::Undefined;
    EXPECT_TRUE(TryParse("Player|NPC", set));
    EXPECT_EQ(set, eUnit::Player | eUnit::NPC);
    // Both failing texts start with a valid Player. The set must still hold Player and NPC
    // afterwards, so a partly parsed list may not be written out.
    EXPECT_FALSE(TryParse("Player|", set));
    EXPECT_FALSE(TryParse("Player|Dog", set));
    EXPECT_EQ(set, eUnit::Player | eUnit::NPC);
}

}  // namespace
}  // namespace game
