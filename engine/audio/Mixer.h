#pragma once

#include "engine/audio/Sound.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sums voices into a mono block. Owned by the output, which guards it: the
// audio thread mixes while the main thread adds and removes voices.
class Mixer {
public:
    explicit Mixer(int deviceRate) : _deviceRate(deviceRate) {}

    void Add(std::shared_ptr<const Sound> sound, float gain, float pitch, std::string channel);
    void StopChannel(const std::string& channel);
    void SetMasterGain(float gain) { _master = gain; }
    // Fills `out` with `count` samples; finished one-shot voices are dropped.
    void Mix(float* out, size_t count);
    size_t voiceCount() const { return _voices.size(); }

private:
    struct Voice {
        std::shared_ptr<const engine::Sound> Buffer;
        double Position = 0;
        double Step = 1;
        float Gain = 1;
        std::string Channel;  // empty: plays once
    };
    int _deviceRate;
    float _master = 1.0f;
    std::vector<Voice> _voices;
};

}  // namespace engine
