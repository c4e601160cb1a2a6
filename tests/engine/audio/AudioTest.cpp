/*
 * Drives the static Audio interface and reads the results back from the NullAudioOutput, which
 * records plays and loops. Audio has an output only while a World exists, so tests that expect
 * sound create one first, and the last test shows that calls without one are ignored. Sounds must
 * be registered under a name before that name can play.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {
Sound Beep() {
    return Synth::MakeTone({});
}

NullAudioOutput& Recorder() {
    auto* null = dynamic_cast<NullAudioOutput*>(Audio::output());
    EXPECT_NE(null, nullptr);
    return *null;
}
}  // namespace

TEST(AudioTest, AWorldStartsOnTheRecorderWhichKeepsTheOrderAndPitch) {
    World world;
    Audio::Register("coin", Beep());
    Audio::Register("tick", Beep());
    Audio::Play("coin", 0.5f, 1.25f);
    // An unregistered name is dropped without reaching the output, so two plays are recorded, not
    // three.
    Audio::Play("nothing-by-this-name");
    Audio::Play("tick");
    ASSERT_EQ(Recorder().played().size(), 2u);
    EXPECT_EQ(Recorder().playedNames(), (std::vector<std::string>{"coin", "tick"}));
    EXPECT_FLOAT_EQ(Recorder().played()[0].Gain, 0.5f);
    EXPECT_FLOAT_EQ(Recorder().played()[0].Pitch, 1.25f);
}

TEST(AudioTest, MuteAndZeroVolumePlayNothingAndMuteStopsLoopsUntilUnmuted) {
    World world;
    Audio::Register("coin", Beep());
    Audio::Register("street", Beep());
    Audio::Loop("ambience", "street", 0.3f);
    EXPECT_EQ(Recorder().loops().at("ambience"), "street");
    // Muting takes the loop off the output, yet Audio remembers it: unmuting brings it back under
    // the same channel with no new Loop call.
    Audio::SetMuted(true);
    Audio::Play("coin");
    EXPECT_TRUE(Recorder().played().empty());
    EXPECT_TRUE(Recorder().loops().empty());
    EXPECT_FLOAT_EQ(Recorder().masterGain(), 0.0f);
    Audio::SetMuted(false);
    EXPECT_EQ(Recorder().loops().at("ambience"), "street");
    Audio::SetVolume(0.0f);
    Audio::Play("coin");
    EXPECT_TRUE(Recorder().played().empty());
    // The gain is not linear in the volume: 0.5 gives 0.25, as squaring does.
    Audio::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Recorder().masterGain(), 0.25f);
    // Values above the range are clamped, so 7.0 reads back as 1.0.
    Audio::SetVolume(7.0f);
    EXPECT_FLOAT_EQ(Audio::volume(), 1.0f);
}

TEST(AudioTest, NoDeviceLogsOnceAndPlaysSilentOnTheRecorder) {
    World world;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    const bool opened = Audio::OpenDevice();
    // The sink holds a reference to the local vector, so it is taken off before that vector goes
    // out of scope.
    Log::SetSink(nullptr);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(opened);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("playing silent"), std::string::npos) << lines[0];
    // After the failed open the recorder is still the output, and plays go on being recorded.
    Audio::Register("coin", Beep());
    Audio::Play("coin");
    EXPECT_EQ(Recorder().playedNames(), std::vector<std::string>{"coin"});
}

TEST(AudioTest, WithoutAWorldEveryCallDoesNothing) {
    Audio::Register("coin", Beep());
    Audio::Play("coin");
    Audio::SetMuted(true);
    EXPECT_FALSE(Audio::Has("coin"));
    EXPECT_FALSE(Audio::muted());
    EXPECT_EQ(Audio::output(), nullptr);
}
