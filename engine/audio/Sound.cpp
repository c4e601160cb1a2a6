/*
 * Packs float samples into 16-bit integers with one scale per sound.
 */
#include "engine/audio/Sound.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Sound::Compact() {
    if (Samples.empty()) return;
    // Starting at 1 keeps quiet sounds at the default scale; a peak of 2 doubles it, so 2.0 still
    // fits as 32767.
    float loudest = 1.0f;
    for (float s : Samples) loudest = std::max(loudest, std::abs(s));
    PcmScale = loudest / 32767.0f;
    Pcm.resize(Samples.size());
    for (size_t i = 0; i < Samples.size(); ++i)
        Pcm[i] = static_cast<int16_t>(std::lround(Samples[i] / PcmScale));
    Samples.clear();
    Samples.shrink_to_fit();
}

}  // namespace engine
