/*
 * Checks generated sounds directly on their sample buffers: length, level, fades, frequency,
 * repeatability and joining. Peak and Frequency turn a buffer into one number that a test can
 * compare within a tolerance.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
float Peak(const Sound& s) {
    float peak = 0;
    for (float v : s.Samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Zero crossings upwards per second: the frequency of a plain wave.
double Frequency(const Sound& s, size_t from, size_t to) {
    int ups = 0;
    // Starts one past the window's first sample because each step looks back at the one before.
    // Zero counts as the upper side, so a wave that lands exactly on zero is counted once.
    for (size_t i = from + 1; i < to; ++i)
        if (s.Samples[i - 1] < 0 && s.Samples[i] >= 0) ++ups;
    return ups * static_cast<double>(s.SampleRate) / static_cast<double>(to - from);
}
}  // namespace

TEST(SynthTest, ToneHasItsLengthLevelAndFadesAtBothEnds) {
    Synth::Tone tone;
    tone.Seconds = 0.5f;
    tone.Level = 0.4f;
    Sound s = Synth::MakeTone(tone);
    EXPECT_EQ(s.Samples.size(), 22050u);
    EXPECT_NEAR(Peak(s), 0.4f, 0.01f);
    EXPECT_FLOAT_EQ(s.Samples.front(), 0.0f);
    EXPECT_LT(std::fabs(s.Samples.back()), 0.01f);
}

TEST(SynthTest, AGlideEndsAtItsEndFrequency) {
    Synth::Tone tone;
    tone.StartHz = 200;
    tone.EndHz = 800;
    tone.Seconds = 1.0f;
    Sound s = Synth::MakeTone(tone);
    // Each window is 4410 samples, or 0.1 s, so one crossing more or less shifts the result by 10
    // Hz.
    EXPECT_NEAR(Frequency(s, 0, 4410), 215, 30);
    EXPECT_NEAR(Frequency(s, 39690, 44100), 770, 60);
}

TEST(SynthTest, NoiseIsTheSameForASeedAndStaysInRange) {
    Sound a = Synth::MakeNoise(0.2f, 2000, 0.8f, 0.01f, 0.01f, 7);
    Sound b = Synth::MakeNoise(0.2f, 2000, 0.8f, 0.01f, 0.01f, 7);
    EXPECT_EQ(a.Samples, b.Samples);
    EXPECT_LE(Peak(a), 0.8f);
    EXPECT_GT(Peak(a), 0.05f);
}

TEST(SynthTest, MixIntoGrowsTheBufferAndLoopEndsMeet) {
    Sound base = Synth::MakeTone({});
    const size_t before = base.Samples.size();
    // The offset of 0.2 s is 8820 samples, beyond the end of the base, so the buffer grows to 8820
    // + 4410 = 13230.
    Synth::MixInto(base, Synth::MakeTone({}), 0.2f);
    EXPECT_EQ(base.Samples.size(), 8820u + before);
    Sound loop = Synth::MakeNoise(1.0f, 500, 0.5f, 0, 0, 3);
    // Smoothing costs the loop its blend length, here 0.1 s, and leaves ends close enough to wrap
    // without a jump.
    Synth::SmoothLoopEnds(loop, 0.1f);
    EXPECT_EQ(loop.Samples.size(), 44100u - 4410u);
    EXPECT_LT(std::fabs(loop.Samples.front() - loop.Samples.back()), 0.05f);
}
