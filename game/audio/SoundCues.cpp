/*
 * Turns changes in the game's models into calls on engine::Audio. Inject has to run before
 * PostConstruct, which registers the effects, subscribes to whichever models it finds and hooks
 * Tick into the Late phase. The handlers play money, payment, upgrade and level sounds as events
 * arrive. Tick instead polls the loaded map to switch the ambience loop and the player's position
 * to time the footsteps.
 */
#include "game/audio/SoundCues.h"

#include "game/audio/GameSounds.h"
#include "game/model/IUnit.h"
#include "game/model/MapsModel.h"
#include "game/model/PlayerSettings.h"
#include "game/model/ProgressionModel.h"
#include "game/model/StorageModel.h"
#include "game/model/UnitsModel.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/inject/Injector.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr const char* kAmbienceChannel = "ambience";
constexpr float kAmbienceGain = 0.35f;

// A pitch factor for Play: 0 leaves the sound as it is, 12 doubles its pitch.
float Semitones(int32_t n) {
    return std::pow(2.0f, static_cast<float>(n) / 12.0f);
}
}  // namespace

// The events were given this object as their target, so the handlers are removed before it goes.
// The null checks mirror those in PostConstruct.
SoundCues::~SoundCues() {
    if (!_subscribed) return;
    if (_storageModel) _storageModel->OnCurrencyUpdated.Remove<&SoundCues::OnCurrency>(this);
    if (_mapsModel) {
        _mapsModel->OnFacilityUpgradeProgress.Remove<&SoundCues::OnUpgradeProgress>(this);
        _mapsModel->OnFacilityUpgradeFinished.Remove<&SoundCues::OnUpgradeFinished>(this);
    }
    if (_progressionModel)
        _progressionModel->OnPlayerLevelUpdate.Remove<&SoundCues::OnPlayerLevel>(this);
    if (_settings) _settings->OnChanged.Remove<&SoundCues::ApplySettings>(this);
}

void SoundCues::Inject(engine::Injector& injector) {
    injector.Into(_mapsModel);
    injector.Into(_storageModel);
    injector.Into(_progressionModel);
    injector.Into(_unitsModel);
    injector.Into(_settings);
}

void SoundCues::PostConstruct() {
    GameSounds::RegisterAll();
    if (_storageModel) {
        // Taken before subscribing, so the first update is compared with the real balance: going
        // from 100 to 90 stays silent.
        _money = _storageModel->Count(eStorageItem::Dollars);
        _storageModel->OnCurrencyUpdated.Add<&SoundCues::OnCurrency>(this);
    }
    if (_mapsModel) {
        _mapsModel->OnFacilityUpgradeProgress.Add<&SoundCues::OnUpgradeProgress>(this);
        _mapsModel->OnFacilityUpgradeFinished.Add<&SoundCues::OnUpgradeFinished>(this);
    }
    if (_progressionModel)
        _progressionModel->OnPlayerLevelUpdate.Add<&SoundCues::OnPlayerLevel>(this);
    if (_settings) _settings->OnChanged.Add<&SoundCues::ApplySettings>(this);
    _subscribed = true;
    // Called once by hand so that mute and volume apply before the first change is reported.
    ApplySettings();
    _host.AddHook(engine::Phase::Late, [this] { Tick(); });
}

void SoundCues::ApplySettings() {
    if (!_settings) return;
    engine::Audio::SetMuted(!_settings->SoundOn());
    engine::Audio::SetVolume(_settings->Volume());
}

void SoundCues::OnCurrency(eStorageItem item) {
    if (item != eStorageItem::Dollars || !_storageModel) return;
    const double money = _storageModel->Count(item);
    const bool gained = money > _money;
    // Stored on a loss too, so the next gain is measured from the lower balance: 100, 40, 50 plays
    // a coin at 50.
    _money = money;
    if (!gained) return;
    // Unscaled: a run of pick-ups climbs the same however fast the game runs.
    const double now = engine::Time::unscaledTime();
    _run = now - _lastPickup <= RunGap ? std::min(_run + 1, RunSteps) : 0;
    // Only gains reach this line, so spending between two pick-ups neither extends nor breaks a
    // run.
    _lastPickup = now;
    engine::Audio::Play(GameSounds::MoneyPickup, 0.8f, Semitones(_run));
}

void SoundCues::OnUpgradeProgress(eFacility) {
    const double now = engine::Time::unscaledTime();
    // Skipped events leave _lastTick alone; the gap is counted from the last tick played, so
    // steady progress still ticks.
    if (now - _lastTick < TickGap) return;
    // A long payment creeps up a few semitones, then stays there.
    _ticks = now - _lastTick <= TickGap * 3 ? std::min(_ticks + 1, 24) : 0;
    _lastTick = now;
    // Integer division raises the pitch one semitone every fourth tick. The cap of 24 therefore
    // stops it at 6 semitones, a factor of about 1.41.
    engine::Audio::Play(GameSounds::PaymentTick, 0.6f, Semitones(_ticks / 4));
}

void SoundCues::OnUpgradeFinished(FacilityUpgradeArgs) {
    engine::Audio::Play(GameSounds::FacilityLevelUp);
}

void SoundCues::OnPlayerLevel(int32_t level) {
    // Raised before the level-up sequence moves the game to the next map, so
    // the current map's threshold still reads.
    const bool unlocks = _mapsModel && _mapsModel->CurrentMap() != eMap::Mansion &&
                         level >= _mapsModel->GetRequiredLevelForNextMap();
    // On Mansion the next map's threshold is never asked for, and the plain level-up sound plays.
    engine::Audio::Play(unlocks ? GameSounds::MapUnlocked : GameSounds::PlayerLevelUp);
}

void SoundCues::Tick() {
    if (_mapsModel && _mapsModel->LoadedMap() != _ambienceMap) {
        // Remembered even when the map has no loop, so the switch happens once per change and not
        // on every Tick.
        _ambienceMap = _mapsModel->LoadedMap();
        if (const char* loop = GameSounds::AmbienceFor(_ambienceMap))
            engine::Audio::Loop(kAmbienceChannel, loop, kAmbienceGain);
        else
            engine::Audio::StopLoop(kAmbienceChannel);
    }
    IUnit* player = _unitsModel ? _unitsModel->GetUnitWithType(eUnit::Player) : nullptr;
    if (!player) {
        // Forgets the position, so a player who appears later isn't measured from the old spot.
        _lastStep.reset();
        return;
    }
    glm::vec3 at = player->UnitPosition();
    at.y = 0;
    if (_lastStep) {
        const float moved = std::hypot(at.x - _lastStep->x, at.z - _lastStep->z);
        // A jump (a new map, a teleport) is no walk.
        if (moved < 1.0f) _walked += moved;
    }
    // Updated after a jump too, so walking is measured from the new place.
    _lastStep = at;
    if (_walked < Stride) return;
    // Keeps the distance beyond the stride, so steps stay evenly spaced: with a stride of 2, 2.3
    // walked leaves 0.3.
    _walked = std::fmod(_walked, Stride);
    _leftFoot = !_leftFoot;
    // The feet alternate about a semitone below and above the recorded pitch, so steps don't sound
    // identical.
    engine::Audio::Play(GameSounds::Footstep, 0.35f, _leftFoot ? 0.94f : 1.06f);
}

}  // namespace game
