#pragma once

#include "engine/audio/Sound.h"

#include <memory>
#include <string>

namespace engine {

// Where the sounds of a run go. Audio decides what plays (bank, volume,
// mute); an output only mixes what it is handed. Main thread only.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    // Starts `sound` once at `gain` (0..1), its speed and pitch scaled by `pitch`.
    virtual void Play(const std::string& name, std::shared_ptr<const Sound> sound, float gain,
                      float pitch) = 0;
    // Plays `sound` over and over on `channel` in place of what played there.
    virtual void Loop(const std::string& channel, const std::string& name,
                      std::shared_ptr<const Sound> sound, float gain) = 0;
    virtual void StopLoop(const std::string& channel) = 0;
    // Scales everything that plays, at once (0..1).
    virtual void SetMasterGain(float gain) = 0;
};

}  // namespace engine
