#pragma once

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

#include <cstdint>
#include <memory>

namespace game {

// The player's comfort choices, kept in the settings store under keys of
// their own beside the saved records: sound on or off, the volume and the
// frame rate (60, or 30 to spare the battery). A stored value out of range
// reads as the default; nothing here is part of the game's progress.
class PlayerSettings {
public:
    static constexpr const char* SoundKey = "sound_on";
    static constexpr const char* VolumeKey = "sound_volume";
    static constexpr const char* FrameRateKey = "frame_rate";
    static constexpr int32_t NormalFrameRate = 60;
    static constexpr int32_t BatteryFrameRate = 30;

    // Raised after any setting changed to a new value.
    engine::Event<> OnChanged;

    void Inject(engine::Injector& injector);
    void PostConstruct();

    bool SoundOn() const { return _soundOn; }
    float Volume() const { return _volume; }
    int32_t FrameRate() const { return _frameRate; }

    void SetSoundOn(bool on);
    // Clamped to 0..1.
    void SetVolume(float volume);
    // BatteryFrameRate or NormalFrameRate; anything else reads as normal.
    void SetFrameRate(int32_t framesPerSecond);

private:
    void Store();

    std::shared_ptr<engine::ISettingsStore> _store;
    bool _soundOn = true;
    float _volume = 0.8f;
    int32_t _frameRate = NormalFrameRate;
};

}  // namespace game
