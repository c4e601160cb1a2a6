/*
 * Lets two needs run down in seconds while the map has them active, and answers with fill levels
 * and the modifiers drawn from them. PostConstruct must follow Inject: it loads and repairs the
 * record before it hooks up the frame tick and the map signal. That signal brings the list of
 * active needs ModelTick goes by, and the tick and RestoreParam change the same loaded record.
 */
#include "game/model/PlayerParametersModel.h"

#include "game/core/Signals.h"
#include "game/model/MapsModel.h"
#include "game/model/config/Configs.h"

#include "engine/core/Time.h"
#include "engine/inject/Injector.h"

#include <algorithm>

namespace game {

// The signal is shared and can outlive this model, so the listener has to be removed here.
PlayerParametersModel::~PlayerParametersModel() {
    if (_mapLoadedSignal)
        _mapLoadedSignal->RemoveListener<&PlayerParametersModel::OnMapUpdate>(this);
}

void PlayerParametersModel::Inject(engine::Injector& injector) {
    InjectSaves(injector);
    injector.Into(_mapsModel);
    injector.Into(_configs);
    injector.Into(_mapLoadedSignal);
}

void PlayerParametersModel::PostConstruct() {
    if (_configs) _config = _configs->PlayerParameters;
    SavesLoad();
    PlayerParametersModelSave& save = *SaveData;
    // A new record holds -2, which is below -1 and becomes the full time; a saved 0 is a need that
    // ran out and stays 0.
    if (save.PlayerHappiness < -1) save.PlayerHappiness = _config.PlayerHappinessTime;
    if (save.PlayerHunger < -1) save.PlayerHunger = _config.PlayerHungerTime;
    // A record from a longer configured time (or edited by hand) holds more than
    // a full need: it would read above 1 and never run low. Full is the most.
    save.PlayerHappiness = std::min(save.PlayerHappiness, _config.PlayerHappinessTime);
    save.PlayerHunger = std::min(save.PlayerHunger, _config.PlayerHungerTime);
    // Ticks with the non-component subscribers, before the components update.
    Host().AddHook(engine::Phase::Physics, [this] { ModelTick(engine::Time::deltaTime()); });
    if (_mapLoadedSignal) _mapLoadedSignal->AddListener<&PlayerParametersModel::OnMapUpdate>(this);
}

void PlayerParametersModel::ModelTick(float delta) {
    if (!SaveData || _activeParams.empty()) return;
    PlayerParametersModelSave& save = *SaveData;
    if (save.PlayerHappiness > 0 && IsPlayerParamActive(ePlayerParam::Happiness)) {
        // Stops at 0: with 0.01 left and a delta of 0.02 the result is 0. A value pushed below -1
        // would pass for a need not set yet at the next load and come back full.
        save.PlayerHappiness = std::max(save.PlayerHappiness - delta, 0.0f);
    }
    if (save.PlayerHunger > 0 && IsPlayerParamActive(ePlayerParam::Hunger)) {
        save.PlayerHunger = std::max(save.PlayerHunger - delta, 0.0f);
    }
}

void PlayerParametersModel::OnMapUpdate(eMap map) {
    // Must come before the early return, or the first map would leave the list empty and no need
    // would run down.
    if (_mapsModel) _activeParams = _mapsModel->GetPlayerParamsForMap(map);
    // The first map of a run keeps the saved needs; a map change refills them.
    if (_firstLoad) {
        _firstLoad = false;
        return;
    }
    RestoreParam(ePlayerParam::Happiness, false);
    RestoreParam(ePlayerParam::Hunger, false);
}

void PlayerParametersModel::RestoreParam(ePlayerParam par, bool triggerRestoreCounter) {
    PlayerParametersModelSave& save = *SaveData;
    if (par == ePlayerParam::Hunger) save.PlayerHunger = _config.PlayerHungerTime;
    if (par == ePlayerParam::Happiness) save.PlayerHappiness = _config.PlayerHappinessTime;
    if (!triggerRestoreCounter) return;
    if (par == ePlayerParam::Hunger) save.PlayerHungerRestoreCnt += 1;
    if (par == ePlayerParam::Happiness) save.PlayerHappinessRestoreCnt += 1;
    // Raised last, so listeners find the need already refilled and counted.
    OnParamReset.Raise(par);
}

bool PlayerParametersModel::IsPlayerParamActive(ePlayerParam par) const {
    return std::find(_activeParams.begin(), _activeParams.end(), par) != _activeParams.end();
}

float PlayerParametersModel::GetPlayerParamValue(ePlayerParam par) const {
    // A fill level: never above full, whatever the record holds.
    if (par == ePlayerParam::Hunger)
        return std::clamp(SaveData->PlayerHunger / _config.PlayerHungerTime, 0.0f, 1.0f);
    if (par == ePlayerParam::Happiness)
        return std::clamp(SaveData->PlayerHappiness / _config.PlayerHappinessTime, 0.0f, 1.0f);
    return 1.0f;
}

float PlayerParametersModel::GetPlayerParamModifier(ePlayerParam par) const {
    return _config.GetModifierValue(par, GetPlayerParamValue(par));
}

}  // namespace game
