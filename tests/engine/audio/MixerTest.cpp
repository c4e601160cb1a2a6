/*
 * Feeds short synthesized tones through a Mixer and checks voice counts and mixed blocks. A voice
 * added with an empty channel name plays once, while one with a name loops until its channel is
 * stopped. Mix moves the voices forward by the block length, so counts change only after enough
 * samples have been mixed.
 */
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(MixerTest, OneShotsEndLoopsGoOnAndAChannelHoldsOneSound) {
    Mixer mixer(44100);
    auto shortTone = std::make_shared<const Sound>(Synth::MakeTone({}));  // 0.1 s
    mixer.Add(shortTone, 1.0f, 1.0f, {});
    mixer.Add(shortTone, 1.0f, 1.0f, "ambience");
    // The second sound on the channel replaces the first, so the count is 2 rather than 3.
    mixer.Add(shortTone, 1.0f, 1.0f, "ambience");
    EXPECT_EQ(mixer.voiceCount(), 2u);
    // 8820 samples are 0.2 s, twice the tone's length, so the one-shot ends within the first
    // block.
    std::vector<float> block(44100 / 5);
    mixer.Mix(block.data(), block.size());
    EXPECT_EQ(mixer.voiceCount(), 1u);
    mixer.Mix(block.data(), block.size());
    EXPECT_EQ(mixer.voiceCount(), 1u);
    float peak = 0;
    for (float v : block) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 1.0f);
    mixer.StopChannel("ambience");
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(MixerTest, MasterGainZeroIsSilenceAndPitchShortensAVoice) {
    Mixer mixer(44100);
    auto tone = std::make_shared<const Sound>(Synth::MakeTone({}));  // 4410 samples
    mixer.Add(tone, 1.0f, 2.0f, {});
    mixer.SetMasterGain(0.0f);
    // At pitch 2 the 4410 samples are used up in 2205 outputs, just inside this block. The voice
    // also ends at zero gain, so silent voices still advance.
    std::vector<float> block(2300);
    mixer.Mix(block.data(), block.size());
    for (float v : block) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(MixerTest, ACompactedSoundPlaysAsTheSamplesItWasMadeOf) {
    for (float level : {0.3f, 1.0f, 2.5f}) {
        Sound made = Synth::MakeTone({});
        Synth::Scale(made, level);
        Sound compact = made;
        compact.Compact();
        EXPECT_TRUE(compact.Samples.empty());
        ASSERT_EQ(compact.Length(), made.Samples.size());
        EXPECT_DOUBLE_EQ(compact.Seconds(), made.Seconds());
        Mixer a(44100), b(44100);
        // Pitch 1.3 makes the mixer read at fractional positions. 3000 outputs use about 3900 of
        // the 4410 samples, so neither voice ends early.
        a.Add(std::make_shared<const Sound>(made), 0.8f, 1.3f, {});
        b.Add(std::make_shared<const Sound>(compact), 0.8f, 1.3f, {});
        std::vector<float> fromFloat(3000), fromPcm(3000);
        a.Mix(fromFloat.data(), fromFloat.size());
        b.Mix(fromPcm.data(), fromPcm.size());
        for (size_t i = 0; i < fromFloat.size(); ++i)
            ASSERT_NEAR(fromPcm[i], fromFloat[i], 2e-4f * std::max(level, 1.0f))
                << level << " " << i;
    }
}
