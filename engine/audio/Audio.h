#pragma once

#include "engine/audio/IAudioOutput.h"
#include "engine/audio/Sound.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// The sounds of the current World: a bank of named effects, the output they
// play on, the player's volume and mute. A World starts with the recording
// null output; a windowed run asks for the device with OpenDevice. Without a
// World every call does nothing. Main thread only.
class Audio {
public:
    Audio();
    ~Audio();

    // Puts `sound` in the bank under `name`, replacing one of that name.
    static void Register(const std::string& name, Sound sound);
    static bool Has(const std::string& name);

    // Plays a registered effect once; unknown names and a muted or silent
    // mix play nothing. `gain` 0..1, `pitch` 1 = as made.
    static void Play(const std::string& name, float gain = 1.0f, float pitch = 1.0f);
    // Loops a registered sound on `channel` (one sound per channel). Kept
    // through a mute, so unmuting brings it back.
    static void Loop(const std::string& channel, const std::string& name, float gain = 1.0f);
    static void StopLoop(const std::string& channel);

    // 0..1; values outside are clamped.
    static void SetVolume(float volume);
    static float volume();
    static void SetMuted(bool muted);
    static bool muted();

    // Tries the device's audio; without one, logs once why and keeps the
    // silent output. True when the device plays.
    static bool OpenDevice();
    // Replaces the output (tests, tools); what loops moves to the new one.
    static void UseOutput(std::unique_ptr<IAudioOutput> output);
    // The current output, or nullptr without a World.
    static IAudioOutput* output();

private:
    static Audio* Current();
    void ApplyGain();
    void StartLoops();

    struct LoopEntry {
        std::string Name;
        float Gain = 1.0f;
    };
    std::unique_ptr<IAudioOutput> _output;
    std::map<std::string, std::shared_ptr<const Sound>> _bank;
    std::map<std::string, LoopEntry> _loops;  // by channel
    float _volume = 1.0f;
    bool _muted = false;
};

}  // namespace engine
