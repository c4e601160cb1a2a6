/*
 * Converts the game's enums to and from text through one constant table per enum. Each table backs
 * three functions: ToString looks a value up, TryParse looks a name up, and EnumMembers exposes
 * the rows for looping. The first two go through the shared NameOf and ValueOf searches; eUnit
 * alone parses differently, since its text may name several kinds at once. A new enumerator needs
 * a row in its table, otherwise it prints as an empty string and its name is refused.
 */
#include "game/core/Enums.h"

#include <array>

namespace game {
namespace {

// Linear search by value that returns the name of the first matching row. A value without a row
// gives an empty string, not null, so the result can be used as text directly. The names are
// string literals, so the pointer stays valid for the whole run.
template <class E, size_t N>
const char* NameOf(const std::array<EnumMember<E>, N>& table, E value) {
    for (const auto& member : table) {
        if (member.Value == value) return member.Name;
    }
    return "";
}

// Compares the whole text, case included and without trimming: "player" or " Player" does not
// match "Player". On failure `out` is left as it was, so a caller may preset a default, but must
// check the result before reading an uninitialised variable.
template <class E, size_t N>
bool ValueOf(const std::array<EnumMember<E>, N>& table, std::string_view text, E& out) {
    for (const auto& member : table) {
        if (text == member.Name) {
            out = member.Value;
            return true;
        }
    }
    return false;
}

// The array size is written by hand, here and in the tables below, and has to change with the
// rows. Too small a number does not compile; too large a one compiles and leaves filler rows at
// the end, which the searches and EnumMembers would then visit.
constexpr std::array<EnumMember<eMap>, 4> kEMapMembers{{
    {eMap::Undefined, "Undefined"},
    {eMap::Beggar, "Beggar"},
    {eMap::Flats, "Flats"},
    {eMap::Mansion, "Mansion"},
}};

// Each string repeats its enumerator's spelling. Renaming one side alone changes which text
// parses, so existing data that uses the old name would be refused.
constexpr std::array<EnumMember<eFacility>, 21> kEFacilityMembers{{
    {eFacility::Undefined, "Undefined"},
    {eFacility::Homeless_Production_BeggarArea, "Homeless_Production_BeggarArea"},
    {eFacility::Homeless_LivingPlace, "Homeless_LivingPlace"},
    {eFacility::Flat_Production_Bakery, "Flat_Production_Bakery"},
    {eFacility::Flat_Interaction_Kitchen, "Flat_Interaction_Kitchen"},
    {eFacility::Flat_Interaction_Toilet, "Flat_Interaction_Toilet"},
    {eFacility::Flat_Production_ITPlace, "Flat_Production_ITPlace"},
    {eFacility::Flat_Production_Courier, "Flat_Production_Courier"},
    {eFacility::Mansion_Production_Building_1, "Mansion_Production_Building_1"},
    {eFacility::Mansion_Production_Building_2, "Mansion_Production_Building_2"},
    {eFacility::Mansion_Production_Building_3, "Mansion_Production_Building_3"},
    {eFacility::Mansion_Production_Drinks_1, "Mansion_Production_Drinks_1"},
    {eFacility::Mansion_Production_Drinks_2, "Mansion_Production_Drinks_2"},
    {eFacility::Mansion_Production_Drinks_3, "Mansion_Production_Drinks_3"},
    {eFacility::Mansion_Production_Food_1, "Mansion_Production_Food_1"},
    {eFacility::Mansion_Production_Food_2, "Mansion_Production_Food_2"},
    {eFacility::Mansion_Production_Food_3, "Mansion_Production_Food_3"},
    {eFacility::Mansion_Idle_Garage, "Mansion_Idle_Garage"},
    {eFacility::Mansion_Idle_Vault, "Mansion_Idle_Vault"},
    {eFacility::Mansion_Interaction_Kitchen, "Mansion_Interaction_Kitchen"},
    {eFacility::Mansion_Interaction_Bedroom, "Mansion_Interaction_Bedroom"},
}};

constexpr std::array<EnumMember<eFacilityZone>, 6> kEFacilityZoneMembers{{
    {eFacilityZone::Undefined, "Undefined"},
    {eFacilityZone::Processing, "Processing"},
    {eFacilityZone::Upgrade, "Upgrade"},
    {eFacilityZone::Manager, "Manager"},
    {eFacilityZone::Storage, "Storage"},
    {eFacilityZone::WakeUpTrigger, "WakeUpTrigger"},
}};

// "Money" is a prefix of "Money_Instant", but whole strings are compared, so neither can be taken
// for the other, whatever the row order.
constexpr std::array<EnumMember<eFacilityReward>, 5> kEFacilityRewardMembers{{
    {eFacilityReward::Undefined, "Undefined"},
    {eFacilityReward::Money, "Money"},
    {eFacilityReward::PlayerParam, "PlayerParam"},
    {eFacilityReward::Item, "Item"},
    {eFacilityReward::Money_Instant, "Money_Instant"},
}};

constexpr std::array<EnumMember<ePlayerParam>, 3> kEPlayerParamMembers{{
    {ePlayerParam::Undefined, "Undefined"},
    {ePlayerParam::Happiness, "Happiness"},
    {ePlayerParam::Hunger, "Hunger"},
}};

constexpr std::array<EnumMember<eStorageItem>, 2> kEStorageItemMembers{{
    {eStorageItem::Undefined, "Undefined"},
    {eStorageItem::Dollars, "Dollars"},
}};

constexpr std::array<EnumMember<eUnit>, 4> kEUnitMembers{{
    {eUnit::Undefined, "Undefined"},
    {eUnit::Player, "Player"},
    {eUnit::Manager, "Manager"},
    {eUnit::NPC, "NPC"},
}};

// Has no Undefined row, unlike the tables above: Idle comes first, and a failed parse has no
// neutral member to fall back on.
constexpr std::array<EnumMember<eAnimState>, 8> kEAnimStateMembers{{
    {eAnimState::Idle, "Idle"},
    {eAnimState::Walk, "Walk"},
    {eAnimState::Sitting, "Sitting"},
    {eAnimState::Eating, "Eating"},
    {eAnimState::Printing, "Printing"},
    {eAnimState::WifeInteraction, "WifeInteraction"},
    {eAnimState::ConsoleWorking, "ConsoleWorking"},
    {eAnimState::StandingSleep, "StandingSleep"},
}};

constexpr std::array<EnumMember<eNotificationType>, 3> kENotificationTypeMembers{{
    {eNotificationType::SleepingUnit, "SleepingUnit"},
    {eNotificationType::Hunger, "Hunger"},
    {eNotificationType::Happiness, "Happiness"},
}};

constexpr std::array<EnumMember<InputState>, 4> kInputStateMembers{{
    {InputState::None, "None"},
    {InputState::Begin, "Begin"},
    {InputState::Progress, "Progress"},
    {InputState::Ended, "Ended"},
}};

// Rows run through the s1, s2 and s3 steps in turn, and a loop over EnumMembers meets them in this
// order.
constexpr std::array<EnumMember<eTutorialSteps>, 11> kETutorialStepsMembers{{
    {eTutorialSteps::s1_homeless_move_player_around, "s1_homeless_move_player_around"},
    {eTutorialSteps::s1_homeless_start_processing, "s1_homeless_start_processing"},
    {eTutorialSteps::s1_homeless_collect_money, "s1_homeless_collect_money"},
    {eTutorialSteps::s1_homeless_upgrade_facility, "s1_homeless_upgrade_facility"},
    {eTutorialSteps::s2_flats_introduction, "s2_flats_introduction"},
    {eTutorialSteps::s2_flats_show_bakery_facility, "s2_flats_show_bakery_facility"},
    {eTutorialSteps::s2_flats_happiness_money_refill, "s2_flats_happiness_money_refill"},
    {eTutorialSteps::s2_flats_food_speed_refill, "s2_flats_food_speed_refill"},
    {eTutorialSteps::s3_mansion_introduction, "s3_mansion_introduction"},
    {eTutorialSteps::s3_mansion_sleeping_manager, "s3_mansion_sleeping_manager"},
    {eTutorialSteps::s3_mansion_new_area, "s3_mansion_new_area"},
}};

// Not grouped strictly by prefix: flats_courier_npc follows the masnion rows. Lookups don't depend
// on position, but loops over EnumMembers do. The masnion names must be spelled in text exactly as
// here to parse.
constexpr std::array<EnumMember<eTutorialMarkers>, 17> kETutorialMarkersMembers{{
    {eTutorialMarkers::beggar_collect, "beggar_collect"},
    {eTutorialMarkers::beggar_processing, "beggar_processing"},
    {eTutorialMarkers::beggar_upgrade, "beggar_upgrade"},
    {eTutorialMarkers::flats_kitchen, "flats_kitchen"},
    {eTutorialMarkers::flats_wc, "flats_wc"},
    {eTutorialMarkers::flats_bakery, "flats_bakery"},
    {eTutorialMarkers::flats_courier, "flats_courier"},
    {eTutorialMarkers::mansion_new_area, "mansion_new_area"},
    {eTutorialMarkers::mansion_food_facility, "mansion_food_facility"},
    {eTutorialMarkers::masnion_first_start_facility_1, "masnion_first_start_facility_1"},
    {eTutorialMarkers::masnion_first_start_facility_2, "masnion_first_start_facility_2"},
    {eTutorialMarkers::masnion_first_start_facility_3, "masnion_first_start_facility_3"},
    {eTutorialMarkers::masnion_first_start_cash, "masnion_first_start_cash"},
    {eTutorialMarkers::masnion_first_start_finish, "masnion_first_start_finish"},
    {eTutorialMarkers::flats_courier_npc, "flats_courier_npc"},
    {eTutorialMarkers::facility_hunger, "facility_hunger"},
    {eTutorialMarkers::facility_happiness, "facility_happiness"},
}};

constexpr std::array<EnumMember<eFormulaType>, 3> kEFormulaTypeMembers{{
    {eFormulaType::None, "None"},
    {eFormulaType::KoefSqMultiply_PlusBonus, "KoefSqMultiply_PlusBonus"},
    {eFormulaType::Static, "Static"},
}};

}  // namespace

const char* ToString(eMap value) {
    return NameOf(kEMapMembers, value);
}
bool TryParse(std::string_view text, eMap& out) {
    return ValueOf(kEMapMembers, text, out);
}
// An explicit specialisation is an ordinary function, defined once here; callers need its
// declaration before they use it. The span views the table itself without copying, and stays valid
// because the table has static storage. Its rows include Undefined, so a loop that wants real maps
// has to skip that one.
template <>
std::span<const EnumMember<eMap>> EnumMembers<eMap>() {
    return kEMapMembers;
}

const char* ToString(eFacility value) {
    return NameOf(kEFacilityMembers, value);
}
bool TryParse(std::string_view text, eFacility& out) {
    return ValueOf(kEFacilityMembers, text, out);
}
template <>
std::span<const EnumMember<eFacility>> EnumMembers<eFacility>() {
    return kEFacilityMembers;
}

const char* ToString(eFacilityZone value) {
    return NameOf(kEFacilityZoneMembers, value);
}
bool TryParse(std::string_view text, eFacilityZone& out) {
    return ValueOf(kEFacilityZoneMembers, text, out);
}
template <>
std::span<const EnumMember<eFacilityZone>> EnumMembers<eFacilityZone>() {
    return kEFacilityZoneMembers;
}

const char* ToString(eFacilityReward value) {
    return NameOf(kEFacilityRewardMembers, value);
}
bool TryParse(std::string_view text, eFacilityReward& out) {
    return ValueOf(kEFacilityRewardMembers, text, out);
}
template <>
std::span<const EnumMember<eFacilityReward>> EnumMembers<eFacilityReward>() {
    return kEFacilityRewardMembers;
}

const char* ToString(ePlayerParam value) {
    return NameOf(kEPlayerParamMembers, value);
}
// The type of `out` picks the table: "Hunger" and "Happiness" parse both here and as an
// eNotificationType, each giving its own enum's member.
bool TryParse(std::string_view text, ePlayerParam& out) {
    return ValueOf(kEPlayerParamMembers, text, out);
}
template <>
std::span<const EnumMember<ePlayerParam>> EnumMembers<ePlayerParam>() {
    return kEPlayerParamMembers;
}

const char* ToString(eStorageItem value) {
    return NameOf(kEStorageItemMembers, value);
}
bool TryParse(std::string_view text, eStorageItem& out) {
    return ValueOf(kEStorageItemMembers, text, out);
}
template <>
std::span<const EnumMember<eStorageItem>> EnumMembers<eStorageItem>() {
    return kEStorageItemMembers;
}

// Finds single rows only. A set combined from several kinds gives an empty string unless its value
// equals one row's, so this is not the reverse of TryParse for sets.
const char* ToString(eUnit value) {
    return NameOf(kEUnitMembers, value);
}

bool TryParse(std::string_view text, eUnit& out) {
    // A set is written as names joined by '|'; every part must be a kind.
    eUnit set = eUnit::Undefined;
    // For "Player|NPC" the first pass finds the bar at 6, adds Player and drops 7 characters; the
    // second sees "NPC" with no bar, adds it and stops. The set starts from Undefined, which
    // therefore must add nothing to the union.
    while (true) {
        const size_t bar = text.find('|');
        eUnit part;
        // Without a bar, substr(0, npos) takes all that is left. Empty parts match no row, so "",
        // "Player|" and "Player||NPC" fail, as does "Player | NPC" because of its spaces.
        if (!ValueOf(kEUnitMembers, text.substr(0, bar), part)) return false;
        set = set | part;
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    // Written only after every part has parsed, so a bad name late in the list does not leave half
    // a set in `out`.
    out = set;
    return true;
}

template <>
std::span<const EnumMember<eUnit>> EnumMembers<eUnit>() {
    return kEUnitMembers;
}

// An integer cast to eAnimState without a matching row comes back as an empty string, so callers
// can detect it by that.
const char* ToString(eAnimState value) {
    return NameOf(kEAnimStateMembers, value);
}
bool TryParse(std::string_view text, eAnimState& out) {
    return ValueOf(kEAnimStateMembers, text, out);
}
template <>
std::span<const EnumMember<eAnimState>> EnumMembers<eAnimState>() {
    return kEAnimStateMembers;
}

const char* ToString(eNotificationType value) {
    return NameOf(kENotificationTypeMembers, value);
}
bool TryParse(std::string_view text, eNotificationType& out) {
    return ValueOf(kENotificationTypeMembers, text, out);
}
template <>
std::span<const EnumMember<eNotificationType>> EnumMembers<eNotificationType>() {
    return kENotificationTypeMembers;
}

const char* ToString(InputState value) {
    return NameOf(kInputStateMembers, value);
}
bool TryParse(std::string_view text, InputState& out) {
    return ValueOf(kInputStateMembers, text, out);
}
template <>
std::span<const EnumMember<InputState>> EnumMembers<InputState>() {
    return kInputStateMembers;
}

const char* ToString(eTutorialSteps value) {
    return NameOf(kETutorialStepsMembers, value);
}
bool TryParse(std::string_view text, eTutorialSteps& out) {
    return ValueOf(kETutorialStepsMembers, text, out);
}
template <>
std::span<const EnumMember<eTutorialSteps>> EnumMembers<eTutorialSteps>() {
    return kETutorialStepsMembers;
}

const char* ToString(eTutorialMarkers value) {
    return NameOf(kETutorialMarkersMembers, value);
}
bool TryParse(std::string_view text, eTutorialMarkers& out) {
    return ValueOf(kETutorialMarkersMembers, text, out);
}
template <>
std::span<const EnumMember<eTutorialMarkers>> EnumMembers<eTutorialMarkers>() {
    return kETutorialMarkersMembers;
}

const char* ToString(eFormulaType value) {
    return NameOf(kEFormulaTypeMembers, value);
}
bool TryParse(std::string_view text, eFormulaType& out) {
    return ValueOf(kEFormulaTypeMembers, text, out);
}
// The None row is part of the span, so a list of choices built from it offers None too.
template <>
std::span<const EnumMember<eFormulaType>> EnumMembers<eFormulaType>() {
    return kEFormulaTypeMembers;
}

}  // namespace game
