/*
 * Gives the game's maps, facilities, zones, rewards, unit kinds, animation states and tutorial
 * steps fixed int32_t values. Text comes in through TryParse and goes out through ToString, with
 * one overload per enumeration, so a template can call either for whatever enumeration it holds.
 * EnumMembers and EnumTypeName serve the same generic code, the first picked by explicit template
 * argument and the second by argument type. eUnit alone is a bit set, with its own operators and
 * the test IsUnitAccepted.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The shared enumerations. Their values are part of the save format: never renumber them.
// Each has a name table: ToString gives the member name as written here (misspellings
// included, since texts and saves use them) and "" for a value that is not a member;
// TryParse accepts exactly a member name and leaves `out` untouched otherwise.
// EnumTypeName lets generic readers name the enumeration in their error texts.
namespace game {

enum class eMap : int32_t { Undefined = 0, Beggar = 1, Flats = 2, Mansion = 3 };

// The hundreds digit equals the eMap value of the facility's map: Flat_Production_ITPlace is 203,
// and 203 / 100 = 2, which is Flats. A new member belongs in its map's block with an unused
// number.
enum class eFacility : int32_t {
    Undefined = 0,
    Homeless_Production_BeggarArea = 100,
    Homeless_LivingPlace = 101,
    Flat_Production_Bakery = 200,
    Flat_Interaction_Kitchen = 201,
    Flat_Interaction_Toilet = 202,
    Flat_Production_ITPlace = 203,
    Flat_Production_Courier = 204,
    // The digits that end a name are read as data: FacilityNumber parses them from the text, so
    // 301 (Mansion_Production_Building_2) yields 2. Renaming such a member changes that result
    // even though its value stays the same.
    Mansion_Production_Building_1 = 300,
    Mansion_Production_Building_2 = 301,
    Mansion_Production_Building_3 = 302,
    Mansion_Production_Drinks_1 = 303,
    Mansion_Production_Drinks_2 = 304,
    Mansion_Production_Drinks_3 = 305,
    Mansion_Production_Food_1 = 306,
    Mansion_Production_Food_2 = 307,
    Mansion_Production_Food_3 = 308,
    Mansion_Idle_Garage = 309,
    Mansion_Idle_Vault = 310,
    Mansion_Interaction_Kitchen = 311,
    Mansion_Interaction_Bedroom = 312,
};

enum class eFacilityZone : int32_t {
    Undefined = 0,
    Processing = 1,
    Upgrade = 2,
    Manager = 3,
    Storage = 4,
    WakeUpTrigger = 5,
};

enum class eFacilityReward : int32_t {
    Undefined = 0,
    Money = 1,
    PlayerParam = 2,
    Item = 3,
    Money_Instant = 4,
};

enum class ePlayerParam : int32_t { Undefined = 0, Happiness = 1, Hunger = 2 };

enum class eStorageItem : int32_t { Undefined = 0, Dollars = 1 };

// A bit set: a zone lists the kinds it reacts to.
enum class eUnit : int32_t { Undefined = 0, Player = 1, Manager = 2, NPC = 4 };

// There is no Undefined here, so a value-initialised state is Idle. The numbers have gaps: a cast
// from 11, say, is no member, and ToString gives "" for it.
enum class eAnimState : int32_t {
    Idle = 0,
    Walk = 1,
    Sitting = 10,
    Eating = 20,
    Printing = 30,
    WifeInteraction = 40,
    ConsoleWorking = 50,
    StandingSleep = 60,
};

// Zero is a real kind, so a value-initialised variable cannot be told from a deliberate
// SleepingUnit.
enum class eNotificationType : int32_t { SleepingUnit = 0, Hunger = 1, Happiness = 2 };

enum class InputState : int32_t { None = 0, Begin = 1, Progress = 2, Ended = 3 };

// Values run from 0 to 10 without gaps, in the order of the prefixes: s1 holds 0 to 3, s2 holds 4
// to 7 and s3 holds 8 to 10.
enum class eTutorialSteps : int32_t {
    s1_homeless_move_player_around = 0,
    s1_homeless_start_processing = 1,
    s1_homeless_collect_money = 2,
    s1_homeless_upgrade_facility = 3,
    s2_flats_introduction = 4,
    s2_flats_show_bakery_facility = 5,
    s2_flats_happiness_money_refill = 6,
    s2_flats_food_speed_refill = 7,
    s3_mansion_introduction = 8,
    s3_mansion_sleeping_manager = 9,
    s3_mansion_new_area = 10,
};

// Neither -1 nor 0 means "no marker" here: they are beggar_collect and beggar_processing. With -1
// at one end and 888 and 999 at the other, the values do not work as plain array indices.
enum class eTutorialMarkers : int32_t {
    beggar_collect = -1,
    beggar_processing = 0,
    beggar_upgrade = 1,
    flats_kitchen = 2,
    flats_wc = 3,
    flats_bakery = 4,
    flats_courier = 5,
    mansion_new_area = 6,
    mansion_food_facility = 7,
    masnion_first_start_facility_1 = 8,
    masnion_first_start_facility_2 = 9,
    masnion_first_start_facility_3 = 10,
    masnion_first_start_cash = 11,
    masnion_first_start_finish = 12,
    flats_courier_npc = 13,
    facility_hunger = 888,
    facility_happiness = 999,
};

// None is -1, not 0, so a value-initialised variable selects KoefSqMultiply_PlusBonus; "no
// formula" has to be set explicitly.
enum class eFormulaType : int32_t { None = -1, KoefSqMultiply_PlusBonus = 0, Static = 1 };

// Scoped enumerations have no built-in bit operators, hence the casts. The result may be no named
// member: Player | NPC is 1 | 4 = 5.
constexpr eUnit operator|(eUnit a, eUnit b) {
    return static_cast<eUnit>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// The result does not convert to bool, so compare it with eUnit::Undefined: (Player | NPC) &
// Manager is 5 & 2 = 0, which is Undefined.
constexpr eUnit operator&(eUnit a, eUnit b) {
    return static_cast<eUnit>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

// A unit is accepted when its kind has no bit outside `allowed`; so an Undefined unit (no
// bits) is accepted by every zone, and a zone allowing Undefined accepts only that.
constexpr bool IsUnitAccepted(eUnit allowed, eUnit unit) {
    // With `allowed` = Player | NPC (5), an NPC passes because 4 & ~5 = 0, while a Manager leaves
    // 2 and is refused. A combined unit needs all its bits allowed: Player | Manager (3) also
    // leaves 2 and is refused.
    return (static_cast<int32_t>(unit) & ~static_cast<int32_t>(allowed)) == 0;
}

// The argument's type picks the table, so a raw integer must first be cast to the right
// enumeration: 1 is Beggar as an eMap but Walk as an eAnimState.
const char* ToString(eMap value);
const char* ToString(eFacility value);
const char* ToString(eFacilityZone value);
const char* ToString(eFacilityReward value);
const char* ToString(ePlayerParam value);
const char* ToString(eStorageItem value);
const char* ToString(eUnit value);  // single kinds only; a combination gives ""
const char* ToString(eAnimState value);
const char* ToString(eNotificationType value);
const char* ToString(InputState value);
const char* ToString(eTutorialSteps value);
const char* ToString(eTutorialMarkers value);
const char* ToString(eFormulaType value);

// Because a failed parse keeps the old content of `out`, a caller that does not check the result
// must set its default beforehand.
bool TryParse(std::string_view text, eMap& out);
bool TryParse(std::string_view text, eFacility& out);
bool TryParse(std::string_view text, eFacilityZone& out);
bool TryParse(std::string_view text, eFacilityReward& out);
bool TryParse(std::string_view text, ePlayerParam& out);
bool TryParse(std::string_view text, eStorageItem& out);
// A set can be read but not written back by a single call: "Player|NPC" parses, yet ToString gives
// "" for the value 5.
bool TryParse(std::string_view text, eUnit& out);  // also a set: "Player|NPC"
bool TryParse(std::string_view text, eAnimState& out);
bool TryParse(std::string_view text, eNotificationType& out);
bool TryParse(std::string_view text, InputState& out);
bool TryParse(std::string_view text, eTutorialSteps& out);
bool TryParse(std::string_view text, eTutorialMarkers& out);
bool TryParse(std::string_view text, eFormulaType& out);

// Every member in declaration order, for code that walks an enumeration (checks, debug lists).
template <class E>
struct EnumMember {
    E Value;
    const char* Name;
};
// E appears in no parameter, so callers must name it, as in EnumMembers<eMap>(). The general
// template is only declared; a new enumeration needs its own specialisation, declared before its
// first use, along with its ToString, TryParse and EnumTypeName overloads.
template <class E>
std::span<const EnumMember<E>> EnumMembers();
template <>
std::span<const EnumMember<eMap>> EnumMembers<eMap>();
template <>
std::span<const EnumMember<eFacility>> EnumMembers<eFacility>();
template <>
std::span<const EnumMember<eFacilityZone>> EnumMembers<eFacilityZone>();
template <>
std::span<const EnumMember<eFacilityReward>> EnumMembers<eFacilityReward>();
template <>
std::span<const EnumMember<ePlayerParam>> EnumMembers<ePlayerParam>();
template <>
std::span<const EnumMember<eStorageItem>> EnumMembers<eStorageItem>();
template <>
std::span<const EnumMember<eUnit>> EnumMembers<eUnit>();
template <>
std::span<const EnumMember<eAnimState>> EnumMembers<eAnimState>();
template <>
std::span<const EnumMember<eNotificationType>> EnumMembers<eNotificationType>();
template <>
std::span<const EnumMember<InputState>> EnumMembers<InputState>();
template <>
std::span<const EnumMember<eTutorialSteps>> EnumMembers<eTutorialSteps>();
template <>
std::span<const EnumMember<eTutorialMarkers>> EnumMembers<eTutorialMarkers>();
template <>
std::span<const EnumMember<eFormulaType>> EnumMembers<eFormulaType>();

// The parameter is unnamed because only its type matters; generic code can pass E{} even where
// zero is no member. The returned text is a literal, so the pointer stays valid for the whole run.
constexpr const char* EnumTypeName(eMap) {
    return "eMap";
}
constexpr const char* EnumTypeName(eFacility) {
    return "eFacility";
}
constexpr const char* EnumTypeName(eFacilityZone) {
    return "eFacilityZone";
}
constexpr const char* EnumTypeName(eFacilityReward) {
    return "eFacilityReward";
}
constexpr const char* EnumTypeName(ePlayerParam) {
    return "ePlayerParam";
}
constexpr const char* EnumTypeName(eStorageItem) {
    return "eStorageItem";
}
constexpr const char* EnumTypeName(eUnit) {
    return "eUnit";
}
constexpr const char* EnumTypeName(eAnimState) {
    return "eAnimState";
}
constexpr const char* EnumTypeName(eNotificationType) {
    return "eNotificationType";
}
constexpr const char* EnumTypeName(InputState) {
    return "InputState";
}
constexpr const char* EnumTypeName(eTutorialSteps) {
    return "eTutorialSteps";
}
constexpr const char* EnumTypeName(eTutorialMarkers) {
    return "eTutorialMarkers";
}
constexpr const char* EnumTypeName(eFormulaType) {
    return "eFormulaType";
}

}  // namespace game
