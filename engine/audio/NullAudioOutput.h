#pragma once

#include "engine/audio/IAudioOutput.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// The headless twin: plays nothing and remembers what it was asked to play,
// in order, so tests read back the effects a scripted run requested.
class NullAudioOutput : public IAudioOutput {
public:
    struct Played {
        std::string Name;
        float Gain = 1.0f;
        float Pitch = 1.0f;
    };

    void Play(const std::string& name, std::shared_ptr<const Sound> sound, float gain,
              float pitch) override;
    void Loop(const std::string& channel, const std::string& name,
              std::shared_ptr<const Sound> sound, float gain) override;
    void StopLoop(const std::string& channel) override;
    void SetMasterGain(float gain) override { _masterGain = gain; }

    const std::vector<Played>& played() const { return _played; }
    // The names only, in order.
    std::vector<std::string> playedNames() const;
    void ClearPlayed() { _played.clear(); }
    // What loops on each channel now (the sound's name).
    const std::map<std::string, std::string>& loops() const { return _loops; }
    float masterGain() const { return _masterGain; }

private:
    std::vector<Played> _played;
    std::map<std::string, std::string> _loops;
    float _masterGain = 1.0f;
};

}  // namespace engine
