/*
 * Runs the facilities of the current map: it makes their saved records, advances cycles and
 * upgrades, and pays collected income into the storage model. PostConstruct loads the save and the
 * configuration, then builds one Facility view per configured facility over its record. The views
 * share those records, so what a tick or a collection changes shows in them at once. Ticks change
 * the record first and raise their events afterwards, so listeners read the new state.
 */
#include "game/model/MapsModel.h"

#include "game/model/PlayerParametersModel.h"
#include "game/model/ProgressionModel.h"
#include "game/model/StorageModel.h"
#include "game/model/config/Configs.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/inject/Injector.h"

#include <algorithm>
#include <cmath>

namespace game {

void MapsModel::Inject(engine::Injector& injector) {
    InjectSaves(injector);
    injector.Into(_configs);
    injector.Into(_playerParametersModel);
    injector.Into(_progressionModel);
    injector.Into(_storageModel);
}

void MapsModel::PostConstruct() {
    // The order matters: CheckSaves reads the loaded save and looks its map up in the copied
    // configuration, and the views can only be built once every configured facility has a record.
    SavesLoad();
    if (_configs) {
        _mapsConfig = _configs->Maps;
        _facilitiesConfig = _configs->Facilities;
    } else {
        engine::Log::Error("MapsModel: no configuration bound");
    }
    CheckSaves();
    BuildActiveFacilities();
}

void MapsModel::CheckSaves() {
    MapsModelSave& save = *SaveData;
    if (save.CurrentMap == eMap::Undefined) {
        save.CurrentMap = _mapsConfig.DefaultMap;
        SavesUpdate();
    } else if (!CurrentMapInfo()) {
        // A map the configuration does not know has no facilities to play.
        engine::Log::Warning("saved map ", static_cast<int32_t>(save.CurrentMap),
                             " is not configured: starting on ", ToString(_mapsConfig.DefaultMap));
        save.CurrentMap = _mapsConfig.DefaultMap;
        // Records are matched by facility type alone, so any left from the unknown map could be
        // taken for those of the default map.
        save.Facilities.clear();
        SavesUpdate();
    }
    CreateMissingFacilityRecords();
}

const MapInfo* MapsModel::MapInfoOf(eMap map) const {
    return _mapsConfig.GetMapInfo(map);
}

const MapInfo* MapsModel::CurrentMapInfo() const {
    return MapInfoOf(SaveData->CurrentMap);
}

void MapsModel::CreateMissingFacilityRecords() {
    const MapInfo* info = CurrentMapInfo();
    if (!info) return;
    for (const FacilityInfo& facility : info->Facilities) {
        // A record that exists keeps its progress; a facility newly added to the configuration
        // gets a level 1 record on the next start.
        if (GetFacilityData(facility.Facility)) continue;
        auto data = std::make_shared<FacilityData>();
        data->Type = facility.Facility;
        data->FacilityLevel = 1;
        // UpgradeRequired is the price of the level being bought, here 2, while ProcessingRequired
        // is the duration at the level already held, here 1.
        data->UpgradeRequired = facility.GetUpgrade(2);
        data->ProcessingRequired = static_cast<float>(facility.GetProcessing(1));
        SaveData->Facilities.push_back(std::move(data));
        SavesUpdate();
    }
}

void MapsModel::BuildActiveFacilities() {
    _activeFacilities.clear();
    const MapInfo* info = CurrentMapInfo();
    if (!info) return;
    for (const FacilityInfo& facility : info->Facilities) {
        std::shared_ptr<FacilityData> data = GetFacilityData(facility.Facility);
        if (!data) continue;
        // Income of a facility that never finished a cycle is not kept.
        if (data->ProcessingsTotal == 0) {
            data->IncomeStored = 0;
            data->IncomePropsCount = 0;
        }
        // The view shares the record but takes its own copy of the balance, so it can still answer
        // after the current map changes.
        _activeFacilities.push_back(std::make_shared<Facility>(data, facility));
    }
}

std::shared_ptr<Facility> MapsModel::GetFacility(eFacility facility) const {
    for (const auto& f : _activeFacilities) {
        if (f->Type() == facility) return f;
    }
    return nullptr;
}

std::shared_ptr<FacilityData> MapsModel::GetFacilityData(eFacility facility) const {
    for (const auto& data : SaveData->Facilities) {
        if (data && data->Type == facility) return data;
    }
    return nullptr;
}

const FacilityInfo* MapsModel::GetFacilityInfo(eMap map, eFacility facility) const {
    const MapInfo* info = MapInfoOf(map);
    return info ? info->GetFacilityInfo(facility) : nullptr;
}

std::vector<ePlayerParam> MapsModel::GetPlayerParamsForMap(eMap map) const {
    const MapInfo* info = map == eMap::Undefined ? CurrentMapInfo() : MapInfoOf(map);
    return info ? info->ActiveParamsOnMap : std::vector<ePlayerParam>{};
}

const BalanceFormula& MapsModel::GetXpFormulaForCurrentMap() const {
    // Static because the function returns a reference, which must outlive the call.
    static const BalanceFormula kNone;
    const MapInfo* info = CurrentMapInfo();
    if (!info) return kNone;
    const int32_t level = _progressionModel ? _progressionModel->CurrentLevel() : 1;
    return info->GetMapXperienceFormula(level);
}

int32_t MapsModel::GetRequiredLevelForNextMap() const {
    const MapInfo* info = CurrentMapInfo();
    return info ? info->LevelForNextMap : 0;
}

std::string MapsModel::GetMapPreview() const {
    const MapInfo* info = CurrentMapInfo();
    return info ? info->CurrentLevelPreview : std::string();
}

glm::vec3 MapsModel::GetPlayerPositionForMap(eMap map, bool firstSpawn) const {
    const MapInfo* info = MapInfoOf(map);
    if (!info) return glm::vec3(0.0f);
    return firstSpawn ? info->FirstPlayerSpawnPosition : info->PlayerSpawnPosition;
}

std::pair<glm::vec3, float> MapsModel::GetMapFirstLaunchParams(eMap map) const {
    const MapInfo* info = MapInfoOf(map);
    if (!info) return {glm::vec3(0.0f), 0.0f};
    return {info->FirstTimeMapOverviewPosition, info->FirstTimeMapOverviewZoom};
}

Scenes::Additive MapsModel::GetSceneForMap(eMap map) {
    switch (map) {
        case eMap::Mansion:
            return Scenes::Additive::MAP_Mansion;
        case eMap::Flats:
            return Scenes::Additive::MAP_Flats;
        // Undefined lands here too, so a scene is named for any value.
        default:
            return Scenes::Additive::MAP_Homeless;
    }
}

void MapsModel::SetLoadedMap(eMap map) {
    _loadedMap = map;
    auto& loaded = SaveData->LoadedeMaps;
    // A map already in the list ends here, which keeps OnMapFirstLoaded to one raise per map and
    // save. The map is listed before the raise, so a listener that calls back in does not raise it
    // again.
    if (std::find(loaded.begin(), loaded.end(), map) != loaded.end()) return;
    loaded.push_back(map);
    SavesUpdate();
    OnMapFirstLoaded.Raise(map);
}

// Takes the entry after the current map in configuration order. With maps A, B, C and B current, C
// becomes current; with C current the loop runs out and nothing changes. Only CurrentMap moves:
// the old facility records and views stay in play until UpdateCurrentMapDataToNext.
void MapsModel::SetNextMapAsActive() {
    const eMap current = SaveData->CurrentMap;
    bool passed = false;
    for (const MapInfo& info : _mapsConfig.Maps) {
        if (!passed) {
            passed = info.MapType == current;
            continue;
        }
        if (info.MapType == current) continue;
        if (info.MapType != eMap::Undefined) SetActiveMap(info.MapType);
        return;
    }
}

void MapsModel::SetActiveMap(eMap map) {
    SaveData->CurrentMap = map;
    SavesUpdate();
}

// Call this after the current map has been switched. On an unchanged map it would put every
// facility back to level 1. Views already handed out keep their old records alive through their
// shared pointers.
void MapsModel::UpdateCurrentMapDataToNext() {
    SaveData->Facilities.clear();
    CreateMissingFacilityRecords();
    BuildActiveFacilities();
}

// Returns the smallest k whose sum 1 + 2 + ... + k exceeds `current`, at most n, so a pile grows
// by 1, 2, 3 and so on. With n = 4, an empty facility adds 1, then 2 at 1, 3 at 3 and 4 at 6; from
// 10 props on it stays at 4.
int32_t MapsModel::GetPropsIncrementCount(int32_t current) const {
    const int32_t n = _facilitiesConfig.BucksPerIncome;
    // The 64-bit product matters for a large n: 50000 * 50001 no longer fits in 32 bits.
    if (n < 1 || static_cast<int64_t>(current) >= static_cast<int64_t>(n) * (n + 1) / 2) return n;
    int64_t sum = 0;
    for (int32_t k = 1; k <= n; ++k) {
        sum += k;
        if (sum > current) return k;
    }
    return n;
}

bool MapsModel::TickFacilityProcessing(eFacility facility, glm::vec3 origin) {
    std::shared_ptr<FacilityData> data = GetFacilityData(facility);
    if (!data) return false;
    data->ProcessingProgress += engine::Time::unscaledDeltaTime();
    if (data->ProcessingProgress < data->ProcessingRequired) return false;
    const MapInfo* map = CurrentMapInfo();
    const FacilityInfo* info = map ? map->GetFacilityInfo(facility) : nullptr;
    if (!info) return false;

    // The cycle that ends carries no leftover time into the next.
    data->ProcessingProgress = 0;
    // An upgrade leaves the running cycle's length alone; the duration of a level gained meanwhile
    // takes effect here, with the next cycle.
    data->ProcessingRequired = static_cast<float>(info->GetProcessing(data->FacilityLevel));
    data->ProcessingsTotal += 1;

    // These defaults stand for rewards that set no amount of their own: such a cycle stores one
    // unit of income and one prop. That includes PlayerParam, which restores the parameter as
    // well.
    double amount = 1;
    int32_t props = 1;
    switch (info->RewardType) {
        case eFacilityReward::Money:
            amount = info->GetIncome(data->FacilityLevel) * map->MapBalanceMultiplier;
            props = facility == eFacility::Mansion_Idle_Garage
                        ? engine::Random::Range(6, 13)
                        : GetPropsIncrementCount(data->IncomePropsCount);
            break;
        case eFacilityReward::Money_Instant:
            if (_storageModel) {
                _storageModel->Add(eStorageItem::Dollars, info->GetIncome(data->FacilityLevel) *
                                                              map->MapBalanceMultiplier);
            }
            // The money has just gone to the storage model; zero keeps it from being stored in the
            // facility too.
            amount = 0;
            props = 0;
            break;
        case eFacilityReward::PlayerParam:
            if (_playerParametersModel)
                _playerParametersModel->RestoreParam(info->RewardParam, true);
            break;
        default:
            break;
    }
    data->IncomeStored += amount;
    data->IncomePropsCount += props;
    if (data->CapPropsCount != -1) {
        // With a cap of 10, 9 props waiting and 4 more made, the count stops at 10. Stored money
        // is not cut, so each prop then stands for a larger sum.
        data->IncomePropsCount = std::min(data->IncomePropsCount, data->CapPropsCount);
        // Items are counted one by one: a capped facility holds no more than it shows.
        if (info->RewardType == eFacilityReward::Item)
            data->IncomeStored =
                std::min(data->IncomeStored, static_cast<double>(data->CapPropsCount));
    }

    // Raised before the save is updated, so changes listeners make to the records are covered by
    // it. The local shared pointer keeps this record alive even if a listener replaces the list.
    OnFacilityProcessingFinished.Raise(FacilityProcessingArgs{facility, origin});
    SavesUpdate();
    return true;
}

bool MapsModel::TickFacilityUpgrade(eFacility facility, double spend, glm::vec3 origin) {
    std::shared_ptr<FacilityData> data = GetFacilityData(facility);
    if (!data) return false;
    data->UpgradeProgress += spend;
    // Less than one unit left counts as paid: with 100 required, 99.5 is enough. This spares the
    // player a last payment of a fraction.
    const bool levelUp = data->UpgradeRequired - data->UpgradeProgress < 1;
    if (levelUp) {
        data->FacilityLevel += 1;
        // The facility's own balance: after SetNextMapAsActive the current map
        // no longer lists the facilities still being played.
        std::shared_ptr<Facility> view = GetFacility(facility);
        const FacilityInfo* info = view ? &view->Info() : GetFacilityInfo(CurrentMap(), facility);
        // The price now asked is for the level after the one just reached: going from 2 to 3 loads
        // the price of level 4. Without a balance the previous price stays.
        if (info) data->UpgradeRequired = info->GetUpgrade(data->FacilityLevel + 1);
        // Overpayment is not carried over, and one call raises the level by one at most.
        data->UpgradeProgress = 0;
    }
    OnFacilityUpgradeProgress.Raise(facility);
    // Saved on every payment, as the wallet the money came from is.
    SavesUpdate();
    if (levelUp) {
        // Looked up again because listeners of the progress event may have replaced the views. The
        // view reads the level from the shared record, so the experience is that of the level just
        // reached.
        std::shared_ptr<Facility> view = GetFacility(facility);
        OnFacilityUpgradeFinished.Raise(FacilityUpgradeArgs{facility, data->FacilityLevel,
                                                            view ? view->XpReward() : 0.0, origin});
    }
    return levelUp;
}

// Takes income in proportion to the props picked up, rounded down. With 101 stored and 3 of 10
// props collected, 30 is taken and 71 stays for the other 7. Picking up the last prop takes all
// that is left, including fractions lost to rounding; a total of zero goes the same way and so
// avoids the division.
void MapsModel::CollectFromFacility(eFacility facility, int32_t itemsTotal, int32_t itemsCollect) {
    std::shared_ptr<FacilityData> data = GetFacilityData(facility);
    if (!data) return;
    const int32_t left = std::max(itemsTotal - itemsCollect, 0);
    const double taken =
        left == 0 ? data->IncomeStored
                  : std::floor(static_cast<double>(itemsCollect) / itemsTotal * data->IncomeStored);
    // The count comes from the caller's total, not from the record, so itemsTotal must be the
    // number of props waiting now.
    data->IncomePropsCount = left;
    data->IncomeStored -= taken;
    if (_storageModel) {
        const float modifier =
            _playerParametersModel
                ? _playerParametersModel->GetPlayerParamModifier(ePlayerParam::Happiness)
                : 1.0f;
        // Happiness scales only the payout: with 30 taken and a modifier of 1.5, the facility
        // loses 30 and storage gains 45.
        _storageModel->Add(eStorageItem::Dollars, taken * modifier);
    }
    SavesUpdate();
}

// Here IncomeStored counts items, not money. Each item is paid at the income of the facility's
// level at the moment of collection, so items made before an upgrade earn the newer rate.
void MapsModel::CollectItemFromFacility(eFacility facility, int32_t itemsTotal,
                                        int32_t itemsCollect) {
    std::shared_ptr<FacilityData> data = GetFacilityData(facility);
    const FacilityInfo* info = GetFacilityInfo(CurrentMap(), facility);
    if (!data || !info) return;
    // Only items that are stored can be collected: the count never goes below zero.
    itemsCollect = std::clamp(itemsCollect, 0,
                              static_cast<int32_t>(std::max(std::floor(data->IncomeStored), 0.0)));
    // Uses the clamped number: with 5 shown, 3 stored and 8 requested, 3 are collected and 2 props
    // remain.
    data->IncomePropsCount = std::max(itemsTotal - itemsCollect, 0);
    data->IncomeStored -= itemsCollect;
    if (_storageModel)
        _storageModel->Add(eStorageItem::Dollars,
                           info->GetIncome(data->FacilityLevel) * itemsCollect);
    SavesUpdate();
}

}  // namespace game
