/*
 * Generates tones and filtered noise as float samples, then layers, scales and shapes them in
 * place. The editing steps work on Samples alone, so they have to run before Compact empties it.
 * Lengths in seconds are turned into sample counts at 44100 Hz.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr int32_t kRate = 44100;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Attack and release are straight ramps, and the lower one wins where they overlap in a short
// sound. Callers keep i below count, so `left` stays above zero.
float Envelope(size_t i, size_t count, float attack, float release) {
    const float t = static_cast<float>(i) / kRate;
    const float left = static_cast<float>(count - i) / kRate;
    float level = 1.0f;
    if (attack > 0 && t < attack) level = t / attack;
    if (release > 0 && left < release) level = std::min(level, left / release);
    return level;
}

float WaveAt(Synth::Wave wave, float phase) {
    // phase in 0..1
    switch (wave) {
        case Synth::Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Synth::Wave::Triangle:
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Synth::Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Synth::Wave::Saw:
            return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

size_t SampleCount(float seconds) {
    // Negative times count as 0, which keeps the cast to an unsigned size valid.
    return static_cast<size_t>(std::max(seconds, 0.0f) * kRate);
}
}  // namespace

Sound Synth::MakeTone(const Tone& tone) {
    Sound out;
    out.SampleRate = kRate;
    const size_t count = SampleCount(tone.Seconds);
    out.Samples.resize(count);
    // The 1 Hz floor keeps the ratio finite and positive for pow.
    const float start = std::max(tone.StartHz, 1.0f);
    const float ratio = std::max(tone.EndHz, 1.0f) / start;
    float phase = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        // Equal times give equal musical intervals: a glide from 440 to 880 Hz is at about 622 Hz
        // halfway, not 660.
        const float hz = start * std::pow(ratio, along);
        out.Samples[i] =
            tone.Level * WaveAt(tone.Shape, phase) * Envelope(i, count, tone.Attack, tone.Release);
        // The phase is carried, not recomputed, so a glide has no jumps.
        phase += hz / kRate;
        phase -= std::floor(phase);
    }
    return out;
}

Sound Synth::MakeNoise(float seconds, float cutoffHz, float level, float attack, float release,
                       uint32_t seed) {
    Sound out;
    out.SampleRate = kRate;
    const size_t count = SampleCount(seconds);
    out.Samples.resize(count);
    // The low-pass coefficient: a higher cutoff brings it nearer 1, so `low` follows the noise
    // more closely. At 1000 Hz it is about 0.13.
    const float a = 1.0f - std::exp(-kTwoPi * std::max(cutoffHz, 1.0f) / kRate);
    // xorshift never leaves a state of 0, so seed 0 is replaced by 1.
    uint32_t state = seed ? seed : 1u;
    float low = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        // xorshift32: cheap, and the same for a seed on every machine.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        low += a * (white - low);
        out.Samples[i] = level * low * Envelope(i, count, attack, release);
    }
    return out;
}

void Synth::MixInto(Sound& into, const Sound& other, float atSeconds) {
    // The offset assumes 44100 Hz and nothing is resampled, so both sounds should have that rate.
    const size_t start = SampleCount(atSeconds);
    if (into.Samples.size() < start + other.Samples.size())
        into.Samples.resize(start + other.Samples.size(), 0.0f);
    for (size_t i = 0; i < other.Samples.size(); ++i) into.Samples[start + i] += other.Samples[i];
}

void Synth::Scale(Sound& sound, float gain) {
    for (float& s : sound.Samples) s *= gain;
}

void Synth::SmoothLoopEnds(Sound& sound, float seconds) {
    const size_t count = sound.Samples.size();
    // At most half the buffer, so the head and the tail being blended never overlap.
    const size_t fade = std::min(SampleCount(seconds), count / 2);
    if (fade == 0) return;
    // Crossfade the tail into the head, then drop the tail: the seam is the
    // buffer's own continuation.
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the weight is all on the tail, so the new first sample is the one that used to
        // follow the new last sample. With 1000 samples and a fade of 100, old sample 900 comes
        // first and 899 last.
        sound.Samples[i] = sound.Samples[i] * w + sound.Samples[count - fade + i] * (1.0f - w);
    }
    sound.Samples.resize(count - fade);
}

void Synth::Swell(Sound& sound, float hz, float depth) {
    for (size_t i = 0; i < sound.Samples.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sound.SampleRate);
        // The factor runs between 1 - depth and 1: a depth of 0.4 swings from 0.6 to 1, starting
        // at 0.8.
        sound.Samples[i] *= 1.0f - depth * 0.5f + depth * 0.5f * std::sin(kTwoPi * hz * t);
    }
}

}  // namespace engine
