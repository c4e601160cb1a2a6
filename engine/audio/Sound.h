#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A mono buffer of samples in -1..1. Effects are short; loops are played
// end to start without a gap, so a loop's two ends should meet.
//
// Samples is what a sound is made in. Compact() moves it into Pcm, 16 bits a
// sample (times PcmScale), half the memory: a stored sound is only played.
// Readers use Length() and At().
struct Sound {
    std::vector<float> Samples;
    std::vector<int16_t> Pcm;
    float PcmScale = 1.0f / 32767.0f;
    int32_t SampleRate = 44100;

    size_t Length() const { return Pcm.empty() ? Samples.size() : Pcm.size(); }
    float At(size_t i) const {
        return Pcm.empty() ? Samples[i] : static_cast<float>(Pcm[i]) * PcmScale;
    }
    double Seconds() const {
        return SampleRate > 0 ? static_cast<double>(Length()) / SampleRate : 0.0;
    }
    // Rounds each sample into Pcm and frees Samples. Samples may pass 1 (the
    // mixer's knee takes them), so the scale is set by the loudest one.
    void Compact();
};

}  // namespace engine
