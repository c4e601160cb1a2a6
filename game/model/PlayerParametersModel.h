#pragma once

#include "game/core/CoreFwd.h"
#include "game/core/Enums.h"
#include "game/model/ModelFwd.h"
#include "game/model/PlayerParametersModelSave.h"
#include "game/model/config/PlayerParametersConfig.h"
#include "game/storage/ASavableModel.h"

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

#include <memory>
#include <vector>

namespace game {

// The player's two needs, happiness and hunger, as seconds left. They run down
// with game time on maps where they are active and are refilled by the need
// facilities. The record is written only by the save-all on pause, focus loss
// and quit: a need changes every frame, and a debounced write would never
// settle.
class PlayerParametersModel : public ASavableModel<PlayerParametersModelSave> {
public:
    engine::Event<ePlayerParam> OnParamReset;

    ~PlayerParametersModel() override;

    void Inject(engine::Injector& injector);
    void PostConstruct();

    // Refills the need; with `triggerRestoreCounter` also counts it and raises OnParamReset.
    void RestoreParam(ePlayerParam par, bool triggerRestoreCounter);
    bool IsPlayerParamActive(ePlayerParam par) const;
    // The fill level 0..1; 1 for anything but the two needs.
    float GetPlayerParamValue(ePlayerParam par) const;
    // The configured curve at the fill level.
    float GetPlayerParamModifier(ePlayerParam par) const;

    // One frame of run-down (scaled seconds); public for the frame hook.
    void ModelTick(float delta);

private:
    void OnMapUpdate(eMap map);

    MapsModel* _mapsModel = nullptr;  // injects this model in return: not owned
    std::shared_ptr<Configs> _configs;
    std::shared_ptr<MapLoadedSignal> _mapLoadedSignal;
    PlayerParametersConfig _config;
    std::vector<ePlayerParam> _activeParams;
    bool _firstLoad = true;
};

}  // namespace game
