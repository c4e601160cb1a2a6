/*
 * Loads the settings once in PostConstruct and writes them back on each real change. The setters
 * first bring the new value into its allowed form, then compare it with the current one, and only
 * a difference reaches Store, which writes all the settings together and raises OnChanged.
 */
#include "game/model/PlayerSettings.h"

#include "engine/inject/Injector.h"
#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Any rate but 30 becomes 60, so 45 gives 60.
int32_t KnownFrameRate(int64_t fps) {
    return fps == PlayerSettings::BatteryFrameRate ? PlayerSettings::BatteryFrameRate
                                                   : PlayerSettings::NormalFrameRate;
}
}  // namespace

void PlayerSettings::Inject(engine::Injector& injector) {
    injector.Into(_store);
}

void PlayerSettings::PostConstruct() {
    if (!_store) return;
    _soundOn = _store->GetInt(SoundKey, 1) != 0;
    const double volume = _store->GetFloat(VolumeKey, _volume);
    // An infinite or NaN volume leaves the default 0.8 in place.
    if (std::isfinite(volume)) _volume = static_cast<float>(std::clamp(volume, 0.0, 1.0));
    _frameRate = KnownFrameRate(_store->GetInt(FrameRateKey, NormalFrameRate));
}

void PlayerSettings::SetSoundOn(bool on) {
    if (on == _soundOn) return;
    _soundOn = on;
    Store();
}

void PlayerSettings::SetVolume(float volume) {
    // A volume that is not finite turns into the current one, so the next line returns without
    // storing or raising.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : _volume;
    if (volume == _volume) return;
    _volume = volume;
    Store();
}

void PlayerSettings::SetFrameRate(int32_t framesPerSecond) {
    framesPerSecond = KnownFrameRate(framesPerSecond);
    if (framesPerSecond == _frameRate) return;
    _frameRate = framesPerSecond;
    Store();
}

void PlayerSettings::Store() {
    if (_store) {
        _store->SetInt(SoundKey, _soundOn ? 1 : 0);
        // Rounded, so the save reads 0.7 rather than the float's 0.699999988.
        _store->SetFloat(VolumeKey, std::round(static_cast<double>(_volume) * 1000.0) / 1000.0);
        _store->SetInt(FrameRateKey, _frameRate);
    }
    // Raised even without a store, since the values in memory have changed.
    OnChanged.Raise();
}

}  // namespace game
