/*
 * These commands bring map and HUD scenes in and out through the scene manager, with MapsModel
 * deciding which map is meant. Loading works from the current map and then records it as the
 * loaded one; unloading works from that record, so it still finds the old scene after the current
 * map has moved on. The unload is the one command here that outlives its Execute call, held open
 * by a coroutine.
 */
#include "game/app/MapCommands.h"

#include "engine/core/SceneManager.h"
#include "engine/inject/Injector.h"
#include "game/core/CoroutineProviderService.h"
#include "game/core/GameSceneManager.h"
#include "game/core/ScenesData.h"
#include "game/core/Signals.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"

namespace game {

void LoadHUDCommand::Inject(engine::Injector& injector) {
    injector.Into(_scenes);
}

void LoadHUDCommand::Execute() {
    if (_scenes) _scenes->Load(ScenesData::ADDITIVE_LAYER_HUD, true);
}

void LoadMapCommand::Inject(engine::Injector& injector) {
    injector.Into(_maps);
    injector.Into(_scenes);
    injector.Into(_mapLoaded);
    injector.Into(_progression);
}

void LoadMapCommand::Execute() {
    // The maps and scenes are essential; the signal and the progression model are optional, and
    // each is skipped when null.
    if (!_maps || !_scenes) return;
    eMap map = _maps->CurrentMap();
    _scenes->Load(ScenesData::GetSceneName(MapsModel::GetSceneForMap(map)), true);
    _maps->SetLoadedMap(map);
    if (_mapLoaded) _mapLoaded->Dispatch(map);
    if (_progression) _progression->CheckLevel();
}

void UnloadMapCommand::Inject(engine::Injector& injector) {
    injector.Into(_maps);
    injector.Into(_scenes);
    injector.Into(_coroutines);
}

engine::Routine UnloadMapCommand::WaitForUnload(engine::Command* command,
                                                std::shared_ptr<engine::AsyncOperation> op) {
    // Checked at once, then once per frame.
    while (!op->isDone) co_await engine::NextFrame{};
    command->Release();
}

void UnloadMapCommand::Execute() {
    if (!_maps || !_scenes || !_coroutines) return;
    auto op = _scenes->UnloadAsync(
        ScenesData::GetSceneName(MapsModel::GetSceneForMap(_maps->LoadedMap())));
    // No operation means nothing to wait for, so the command ends here without being retained.
    if (!op) return;
    // Retained before the routine starts, because an operation that is already done lets the
    // routine reach Release on its first check.
    Retain();
    _coroutines->Run(WaitForUnload(this, op));
}

void LoadNextMapDataCommand::Inject(engine::Injector& injector) {
    injector.Into(_maps);
}

void LoadNextMapDataCommand::Execute() {
    if (_maps) _maps->UpdateCurrentMapDataToNext();
}

}  // namespace game
