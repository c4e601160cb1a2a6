#include "game/model/ProgressionModel.h"

#include "game/core/Signals.h"
#include "game/model/MapsModel.h"

#include "engine/core/Log.h"
#include "engine/inject/Injector.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

// Truncates towards zero; values outside the int range saturate, NaN gives 0.
int32_t TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

ProgressionModel::~ProgressionModel() {
    // The maps model may go first when the context is torn down.
    if (std::shared_ptr<MapsModel> maps = _upgradeSource.lock())
        maps->OnFacilityUpgradeFinished.Remove<&ProgressionModel::OnFacilityUpgradeFinished>(this);
}

void ProgressionModel::Inject(engine::Injector& injector) {
    InjectSaves(injector);
    std::shared_ptr<MapsModel> maps = injector.Get<MapsModel>();
    _mapsModel = maps.get();
    _upgradeSource = maps;
    injector.Into(_playerLevelUpSignal);
}

void ProgressionModel::PostConstruct() {
    SavesLoad();
    if (_mapsModel) {
        // Removed first, so the handler is attached exactly once.
        _mapsModel->OnFacilityUpgradeFinished.Remove<&ProgressionModel::OnFacilityUpgradeFinished>(
            this);
        _mapsModel->OnFacilityUpgradeFinished.Add<&ProgressionModel::OnFacilityUpgradeFinished>(
            this);
    }
}

void ProgressionModel::OnFacilityUpgradeFinished(FacilityUpgradeArgs args) {
    AddXp(args.XP);
}

double ProgressionModel::GetXpForLevel(int32_t level) const {
    return _mapsModel ? _mapsModel->GetXpFormulaForCurrentMap().GetValue(level) : 0.0;
}

std::pair<int32_t, int32_t> ProgressionModel::GetXpProgressionInfo() const {
    return {TruncateToInt(SaveData->CurrentPlayerXp),
            TruncateToInt(GetXpForLevel(SaveData->CurrentPlayerLevel))};
}

void ProgressionModel::AddXp(double xp) {
    ProgressionModelSave& save = *SaveData;
    if (!_mapsModel) {
        // Without the maps there is no threshold; a formula of 0 would level up without end.
        engine::Log::Error("ProgressionModel: no MapsModel bound, experience kept without levels");
        save.CurrentPlayerXp += xp;
        SavesUpdate();
        OnPlayerXpUpdate.Raise(xp);
        return;
    }
    const bool levelledUp = LevelUp(xp);
    SavesUpdate();
    OnPlayerXpUpdate.Raise(xp);
    if (levelledUp) {
        OnPlayerLevelUpdate.Raise(save.CurrentPlayerLevel);
        if (_playerLevelUpSignal) _playerLevelUpSignal->Dispatch();
    }
}

void ProgressionModel::CheckLevel() {
    // A map without a threshold must not hand out levels on a mere load.
    if (!_mapsModel || GetXpForLevel(SaveData->CurrentPlayerLevel) <= 0.0) return;
    if (!LevelUp(0.0)) return;
    SavesUpdate();
    OnPlayerLevelUpdate.Raise(SaveData->CurrentPlayerLevel);
    if (_playerLevelUpSignal) _playerLevelUpSignal->Dispatch();
}

bool ProgressionModel::LevelUp(double xp) {
    ProgressionModelSave& save = *SaveData;
    // The segment of the level the player has now serves the whole call.
    const BalanceFormula formula = _mapsModel->GetXpFormulaForCurrentMap();
    const double firstNeed = formula.GetValue(save.CurrentPlayerLevel);
    double need = firstNeed;
    const double total = save.CurrentPlayerXp + xp;
    save.CurrentPlayerXp = total;
    // Bounded, since a formula that gives 0 or less would never stop.
    for (int32_t i = 0; i < MAX_LEVEL_UPS_PER_CALL && save.CurrentPlayerXp >= need; ++i) {
        save.CurrentPlayerXp -= need;
        save.CurrentPlayerLevel += 1;
        need = formula.GetValue(save.CurrentPlayerLevel);
    }
    return total >= firstNeed;
}

}  // namespace game
