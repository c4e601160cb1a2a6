#pragma once

#include "game/core/Enums.h"
#include "game/core/SceneIds.h"
#include "game/model/Facility.h"
#include "game/model/FacilityEventArgs.h"
#include "game/model/MapsModelSave.h"
#include "game/model/ModelFwd.h"
#include "game/model/config/FacilitiesConfig.h"
#include "game/model/config/MapsConfig.h"
#include "game/storage/ASavableModel.h"

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Which map is current and the run-time state of every facility of that map.
// The facility zones drive it: processing zones tick cycles, storage zones
// collect, upgrade zones pay. Facility records exist for the current map only;
// moving to the next map replaces them. Main thread only; events are raised
// inside the calls that cause them.
class MapsModel : public ASavableModel<MapsModelSave> {
public:
    // The one bus for a finished cycle and a reached level: zones, signs, the
    // progression and the analytics all listen here.
    engine::Event<FacilityProcessingArgs> OnFacilityProcessingFinished;
    engine::Event<eFacility> OnFacilityUpgradeProgress;
    engine::Event<FacilityUpgradeArgs> OnFacilityUpgradeFinished;
    // A map's scene loaded for the first time in this save.
    engine::Event<eMap> OnMapFirstLoaded;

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
    // `origin` is where the finished cycle's effect starts (world position).
    bool TickFacilityProcessing(eFacility facility, glm::vec3 origin = glm::vec3(0.0f));
    // Pays `spend` into the next level; true when the level went up.
    // `origin` is where the experience reward's coins fly from.
    bool TickFacilityUpgrade(eFacility facility, double spend, glm::vec3 origin = glm::vec3(0.0f));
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

    MapsConfig _mapsConfig;
    FacilitiesConfig _facilitiesConfig;
    std::vector<std::shared_ptr<Facility>> _activeFacilities;
    eMap _loadedMap = eMap::Undefined;
};

}  // namespace game
