#pragma once

#include "game/core/Enums.h"
#include "game/model/FacilityEventArgs.h"
#include "game/model/ModelFwd.h"
#include "game/storage/RunLongHost.h"

#include "engine/core/Fwd.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace game {

// Plays the game's sounds from what the models report, so every facility,
// present or added later, sounds the same way: money coming in (higher along
// a quick run of pick-ups), payments into an upgrade, a facility's and the
// player's level-up, the next map unlocked. Per frame it walks the player's
// footsteps and keeps the loaded map's ambience looping. Volume and mute
// follow the player's settings.
class SoundCues {
public:
    // Seconds between pick-ups that still count as one run, and how many
    // semitones a run climbs at most.
    static constexpr double RunGap = 0.6;
    static constexpr int32_t RunSteps = 12;
    // At most one payment tick this often (payments come every frame).
    static constexpr double TickGap = 0.09;
    // World units walked per footstep.
    static constexpr float Stride = 1.1f;

    SoundCues() = default;
    ~SoundCues();
    SoundCues(const SoundCues&) = delete;
    SoundCues& operator=(const SoundCues&) = delete;

    void Inject(engine::Injector& injector);
    void PostConstruct();

    // The per-frame part (footsteps, ambience); public for the frame hook.
    void Tick();

private:
    void OnCurrency(eStorageItem item);
    void OnUpgradeProgress(eFacility facility);
    void OnUpgradeFinished(FacilityUpgradeArgs args);
    void OnPlayerLevel(int32_t level);
    void ApplySettings();

    std::shared_ptr<MapsModel> _mapsModel;
    std::shared_ptr<StorageModel> _storageModel;
    std::shared_ptr<ProgressionModel> _progressionModel;
    std::shared_ptr<UnitsModel> _unitsModel;
    std::shared_ptr<PlayerSettings> _settings;
    RunLongHost _host;
    bool _subscribed = false;

    double _money = 0;
    double _lastPickup = -1e9;
    int32_t _run = 0;
    double _lastTick = -1e9;
    int32_t _ticks = 0;
    std::optional<glm::vec3> _lastStep;
    float _walked = 0;
    bool _leftFoot = false;
    eMap _ambienceMap = eMap::Undefined;
};

}  // namespace game
