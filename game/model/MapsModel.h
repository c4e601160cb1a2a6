#pragma once

#include "game/app/SceneIds.h"
#include "game/model/Enums.h"
#include "game/model/Facility.h"
#include "game/model/MapsModelSave.h"
#include "game/model/config/FacilitiesConfig.h"
#include "game/model/config/MapsConfig.h"
#include "game/storage/ASavableModel.h"

#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Injector;
}

namespace game {

class AnalyticsManager;
class Configs;
class PlayerParametersModel;
class ProgressionModel;
class StorageModel;

// Which map is current and the run-time state of every facility of that map.
// The facility zones drive it: processing zones tick cycles, storage zones
// collect, upgrade zones pay. Facility records exist for the current map only;
// moving to the next map replaces them. Main thread only; events are raised
// inside the calls that cause them.
class MapsModel : public ASavableModel<MapsModelSave> {
public:
    engine::Event<eFacility> OnFacilityProcessingFinished;
    engine::Event<eFacility> OnFacilityUpgradeProgress;
    engine::Event<eFacility> OnFacilityUpgradeFinished;

    void Inject(engine::Injector& injector);
    void PostConstruct();

    eMap CurrentMap() const { return SaveData->CurrentMap; }
    // The map whose scene is loaded; Undefined until the first load of the run.
    eMap LoadedMap() const { return _loadedMap; }

    // Lookups give nothing when absent. Facilities stay valid (and readable)
    // after UpdateCurrentMapDataToNext replaces them.
    std::shared_ptr<Facility> GetFacility(eFacility facility) const;
    std::shared_ptr<FacilityData> GetFacilityData(eFacility facility) const;
    const FacilityInfo* GetFacilityInfo(eMap map, eFacility facility) const;
    const std::vector<std::shared_ptr<Facility>>& ActiveFacilities() const {
        return _activeFacilities;
    }

    // Undefined means the current map.
    std::vector<ePlayerParam> GetPlayerParamsForMap(eMap map) const;
    // The current map's experience segment for the player's current level.
    const BalanceFormula& GetXpFormulaForCurrentMap() const;
    int32_t GetRequiredLevelForNextMap() const;
    std::string GetMapPreview() const;
    glm::vec3 GetPlayerPositionForMap(eMap map, bool firstSpawn) const;
    std::pair<glm::vec3, float> GetMapFirstLaunchParams(eMap map) const;
    static Scenes::Additive GetSceneForMap(eMap map);

    void SetLoadedMap(eMap map);
    void SetNextMapAsActive();
    void SetActiveMap(eMap map);
    void UpdateCurrentMapDataToNext();

    // One frame of the cycle (unscaled time); true when a cycle finished.
    bool TickFacilityProcessing(eFacility facility);
    // Pays `spend` into the next level; true when the level went up.
    bool TickFacilityUpgrade(eFacility facility, double spend);
    void CollectFromFacility(eFacility facility, int32_t itemsTotal, int32_t itemsCollect);
    void CollectItemFromFacility(eFacility facility, int32_t itemsTotal, int32_t itemsCollect);

    // Props a money cycle adds while `current` already wait.
    int32_t GetPropsIncrementCount(int32_t current) const;

private:
    const MapInfo* CurrentMapInfo() const;
    const MapInfo* MapInfoOf(eMap map) const;
    void CheckSaves();
    void CreateMissingFacilityRecords();
    void BuildActiveFacilities();

    std::shared_ptr<Configs> _configs;
    // The two models that inject this one in return are held by plain pointer,
    // so the cycle owns nothing; the context that made them owns all three.
    PlayerParametersModel* _playerParametersModel = nullptr;
    ProgressionModel* _progressionModel = nullptr;
    std::shared_ptr<StorageModel> _storageModel;
    std::shared_ptr<AnalyticsManager> _analyticsManager;

    MapsConfig _mapsConfig;
    FacilitiesConfig _facilitiesConfig;
    std::vector<std::shared_ptr<Facility>> _activeFacilities;
    eMap _loadedMap = eMap::Undefined;
};

}  // namespace game
