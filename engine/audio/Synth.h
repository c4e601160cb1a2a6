#pragma once

#include "engine/audio/Sound.h"

#include <cstdint>

namespace engine {

// Builds effects from plain waves, so the game ships no sound files. Every
// builder returns a fresh buffer at 44100 Hz; the same call gives the same
// samples (noise is seeded by the caller).
class Synth {
public:
    enum class Wave : int32_t { Sine = 0, Triangle = 1, Square = 2, Saw = 3 };

    struct Tone {
        Wave Shape = Wave::Sine;
        float StartHz = 440.0f;
        float EndHz = 440.0f;  // glides exponentially from StartHz
        float Seconds = 0.1f;
        float Attack = 0.005f;  // seconds to full level
        float Release = 0.05f;  // seconds of fade at the end
        float Level = 0.5f;
    };

    static Sound MakeTone(const Tone& tone);
    // White noise through a one-pole low-pass (`cutoffHz`), with the same
    // attack and release as a tone.
    static Sound MakeNoise(float seconds, float cutoffHz, float level, float attack, float release,
                           uint32_t seed);

    // Adds `other` into `into` starting `atSeconds` in, growing it if needed.
    static void MixInto(Sound& into, const Sound& other, float atSeconds);
    // Scales every sample by `gain`.
    static void Scale(Sound& sound, float gain);
    // Fades the first and last `seconds` so a buffer loops without a click.
    static void SmoothLoopEnds(Sound& sound, float seconds);
    // Multiplies by 1 - depth/2 + depth/2 sin(2 pi hz t): a slow swell.
    static void Swell(Sound& sound, float hz, float depth);
};

}  // namespace engine
