#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A mono buffer of samples in -1..1. Effects are short; loops are played
// end to start without a gap, so a loop's two ends should meet.
struct Sound {
    std::vector<float> Samples;
    int32_t SampleRate = 44100;

    double Seconds() const {
        return SampleRate > 0 ? static_cast<double>(Samples.size()) / SampleRate : 0.0;
    }
};

}  // namespace engine
