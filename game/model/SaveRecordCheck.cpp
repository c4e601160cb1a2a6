/*
 * Tests loaded records against the configuration and limits, and returns the first problem as
 * text, or nullopt when there is none. The small helpers each test one rule and return the same
 * optional text, so a Check overload chains them and leaves at the first that answers. Order
 * matters in places: the length tests come before the loops, and the one for facilities also
 * guards a pointer used inside its loop. Nothing is changed or repaired here.
 */
#include "game/model/SaveRecordCheck.h"

#include "game/model/MapsModelSave.h"
#include "game/model/PlayerParametersModelSave.h"
#include "game/model/ProgressionModelSave.h"
#include "game/model/StorageModelSave.h"
#include "game/model/TutorialModelSave.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

using Problem = std::optional<std::string>;

// The shortest text that reads back as the same number.
template <class T>
std::string Number(T value) {
    // JSON has no NaN or infinity, so dump writes those as null and the message then reads "null
    // is outside ...".
    return nlohmann::json(value).dump();
}

template <class T>
Problem InRange(const std::string& field, T value, T low, T high) {
    // Written so that a NaN falls outside too.
    if (value >= low && value <= high) return std::nullopt;
    return field + ": " + Number(value) + " is outside " + Number(low) + ".." + Number(high);
}

// Infinity fails the upper bound and NaN fails both comparisons, so one range test also proves the
// amount finite.
Problem Amount(const std::string& field, double value) {
    return InRange(field, value, 0.0, SaveRecordCheck::MaxAmount);
}

template <class E>
bool IsMember(E value) {
    // Relies on ToString giving an empty text for a value that is not a member.
    return ToString(value)[0] != '\0';
}

// Names a value by its type and number, for values that may have no member name to print.
template <class E>
std::string Named(E value) {
    return std::string(EnumTypeName(value)) + " " + std::to_string(static_cast<int32_t>(value));
}

Problem ListLength(const std::string& field, size_t size, size_t most) {
    if (size <= most) return std::nullopt;
    return field + ": " + std::to_string(size) + " entries, at most " + std::to_string(most) +
           " can be saved";
}

template <class E>
Problem Duplicate(const std::string& field, const std::vector<E>& values, size_t index) {
    // Only the entries before the index are searched, so in {A, B, A} the first A passes and the
    // problem is reported at index 2.
    auto end = values.begin() + static_cast<std::ptrdiff_t>(index);
    if (std::find(values.begin(), end, values[index]) == end) return std::nullopt;
    return field + ": " + ToString(values[index]) + " is listed twice";
}

// Needs hold the seconds left; anything below -1 is the "not set yet" mark.
Problem NeedSeconds(const std::string& field, float value, float full) {
    // The -2 of a new record passes here, while -0.5 goes on to the range test and fails. NaN is
    // not below -1 either, so it fails there too.
    if (value < -1) return std::nullopt;
    return InRange(field, value, 0.0f, full);
}

// The facility is looked up in the map first, because its level cap comes from that entry.
Problem CheckFacility(const std::string& at, const FacilityData& data, const MapInfo& map) {
    const FacilityInfo* info = map.GetFacilityInfo(data.Type);
    if (!info) {
        const std::string name = IsMember(data.Type) ? ToString(data.Type) : Named(data.Type);
        return at + ".Type: " + name + " is not a facility of " + ToString(map.MapType);
    }
    // A cap of -1 means the configuration sets none, and the fixed limit stands in; a cap of 30
    // allows levels 1 to 30.
    const int32_t cap =
        info->LevelCap == -1 ? SaveRecordCheck::MaxUncappedFacilityLevel : info->LevelCap;
    if (Problem p = InRange(at + ".FacilityLevel", data.FacilityLevel, 1, cap)) return p;
    if (Problem p = Amount(at + ".UpgradeProgress", data.UpgradeProgress)) return p;
    if (Problem p = Amount(at + ".UpgradeRequired", data.UpgradeRequired)) return p;
    // The type is spelled out because the literal 0 is an int and would clash in deduction. The
    // upper limit is the type's own maximum, so only negative counts fail.
    if (Problem p = InRange<int64_t>(at + ".ProcessingsTotal", data.ProcessingsTotal, 0,
                                     std::numeric_limits<int64_t>::max()))
        return p;
    // The limit is a power of two, so the float holds it exactly.
    const auto seconds = static_cast<float>(SaveRecordCheck::MaxAmount);
    if (Problem p = InRange(at + ".ProcessingProgress", data.ProcessingProgress, 0.0f, seconds))
        return p;
    if (Problem p = InRange(at + ".ProcessingRequired", data.ProcessingRequired, 0.0f, seconds))
        return p;
    if (Problem p = Amount(at + ".IncomeStored", data.IncomeStored)) return p;
    return InRange(at + ".IncomePropsCount", data.IncomePropsCount, 0,
                   SaveRecordCheck::MaxIncomeProps);
}

}  // namespace

Problem SaveRecordCheck::Check(const MapsModelSave& save, const Configs& configs) {
    const MapsConfig& maps = configs.Maps;
    const MapInfo* current = maps.GetMapInfo(save.CurrentMap);
    // Undefined is the mark of a record made before any map was chosen.
    if (save.CurrentMap != eMap::Undefined && !current)
        return "CurrentMap: " + Named(save.CurrentMap) + " is not a map of the game";

    const std::vector<eMap>& loaded = save.LoadedeMaps;
    if (Problem p = ListLength("LoadedeMaps", loaded.size(), maps.Maps.size())) return p;
    for (size_t i = 0; i < loaded.size(); ++i) {
        const std::string at = "LoadedeMaps[" + std::to_string(i) + "]";
        // Undefined is allowed as the current map but not as an entry in this list.
        if (loaded[i] == eMap::Undefined || !maps.GetMapInfo(loaded[i]))
            return at + ": " + Named(loaded[i]) + " is not a map of the game";
        if (Problem p = Duplicate(at, loaded, i)) return p;
    }

    // Without a current map the limit is 0, so any facility is refused here and the loop below
    // never dereferences a null map.
    const size_t most = current ? current->Facilities.size() : 0;
    if (Problem p = ListLength("Facilities", save.Facilities.size(), most)) return p;
    std::vector<eFacility> types;
    for (size_t i = 0; i < save.Facilities.size(); ++i) {
        const std::string at = "Facilities[" + std::to_string(i) + "]";
        const FacilityData* data = save.Facilities[i].get();
        if (!data) return at + ": no facility";
        if (Problem p = CheckFacility(at, *data, *current)) return p;
        // Added before the duplicate test, which reads the element at index i; the list then holds
        // i + 1 types.
        types.push_back(data->Type);
        if (Problem p = Duplicate(at + ".Type", types, i)) return p;
    }
    return std::nullopt;
}

Problem SaveRecordCheck::Check(const PlayerParametersModelSave& save, const Configs& configs) {
    const PlayerParametersConfig& needs = configs.PlayerParameters;
    if (Problem p = NeedSeconds("PlayerHappiness", save.PlayerHappiness, needs.PlayerHappinessTime))
        return p;
    if (Problem p = NeedSeconds("PlayerHunger", save.PlayerHunger, needs.PlayerHungerTime))
        return p;
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    if (Problem p =
            InRange<int64_t>("PlayerHappinessRestoreCnt", save.PlayerHappinessRestoreCnt, 0, most))
        return p;
    return InRange<int64_t>("PlayerHungerRestoreCnt", save.PlayerHungerRestoreCnt, 0, most);
}

Problem SaveRecordCheck::Check(const ProgressionModelSave& save, const Configs&) {
    if (Problem p = Amount("CurrentPlayerXp", save.CurrentPlayerXp)) return p;
    // Levels start at 1, so 0 is refused.
    return InRange("CurrentPlayerLevel", save.CurrentPlayerLevel, 1, MaxPlayerLevel);
}

Problem SaveRecordCheck::Check(const StorageModelSave& save, const Configs&) {
    // The items are map keys and cannot repeat, so no duplicate test is needed.
    for (const auto& [item, amount] : save.StorageItems) {
        const std::string at = std::string("StorageItems.") + ToString(item);
        if (item == eStorageItem::Undefined) return at + ": not an item";
        if (Problem p = Amount(at, amount)) return p;
    }
    return std::nullopt;
}

Problem SaveRecordCheck::Check(const TutorialModelSave& save, const Configs&) {
    const std::vector<eTutorialSteps>& steps = save.CompletedSteps;
    // As no step may be listed twice, a valid list is never longer than the enumeration.
    if (Problem p =
            ListLength("CompletedSteps", steps.size(), EnumMembers<eTutorialSteps>().size()))
        return p;
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string at = "CompletedSteps[" + std::to_string(i) + "]";
        if (!IsMember(steps[i])) return at + ": " + Named(steps[i]) + " is not a tutorial step";
        if (Problem p = Duplicate(at, steps, i)) return p;
    }
    return std::nullopt;
}

}  // namespace game
