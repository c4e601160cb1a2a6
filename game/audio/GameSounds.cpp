/*
 * Synthesises the effects and the map loops from tones and filtered noise instead of loading
 * recordings. Small helpers turn semitones into frequencies and layer parts into one Sound, and
 * the builders below them combine those parts. RegisterAll puts the effects into engine::Audio's
 * bank in one go, while AmbienceFor adds a loop on its first request. Both hand sounds over by
 * name, so a cue has to be registered before it is played.
 */
#include "game/audio/GameSounds.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"

#include <cmath>
#include <initializer_list>

namespace game {

using engine::Sound;
using engine::Synth;

namespace {
constexpr const char* kStreet = "ambience_street";
constexpr const char* kFlats = "ambience_flats";
constexpr const char* kMansion = "ambience_mansion";

// Equal temperament around A4: each semitone multiplies the frequency by the twelfth root of two,
// so 0 gives 440 Hz, 12 gives 880 Hz and -12 gives 220 Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

Sound Tone(Synth::Wave wave, float startHz, float endHz, float seconds, float level,
           float release = 0.05f) {
    Synth::Tone t;
    t.Shape = wave;
    t.StartHz = startHz;
    t.EndHz = endHz;
    t.Seconds = seconds;
    t.Level = level;
    // The release may take at most 80% of the tone, so short tones keep some body before fading:
    // 0.06 s with a 0.05 s release gets 0.048 s.
    t.Release = std::min(release, seconds * 0.8f);
    return Synth::MakeTone(t);
}

// Notes one after another, each ringing on a little under the next.
Sound Arpeggio(std::initializer_list<int> notes, float step, float ring, float level) {
    Sound out;
    float at = 0.0f;
    for (int n : notes) {
        Synth::MixInto(out, Tone(Synth::Wave::Triangle, Note(n), Note(n), ring, level, ring * 0.7f),
                       at);
        // A soft octave above gives the bell-like shine of a reward.
        Synth::MixInto(
            out,
            Tone(Synth::Wave::Sine, Note(n + 12), Note(n + 12), ring, level * 0.3f, ring * 0.7f),
            at);
        // Advances by step, not by ring, which makes the notes overlap. With step 0.07 and ring
        // 0.25, four notes start at 0, 0.07, 0.14 and 0.21 s and the last ends at 0.46 s.
        at += step;
    }
    return out;
}

// A coin: two quick bright notes, the second a fourth up.
Sound Coin() {
    Sound s = Tone(Synth::Wave::Sine, Note(22), Note(22), 0.07f, 0.35f, 0.04f);
    // Starts at 0.045 s, while the first note still sounds until 0.07 s, so the two run together
    // without a gap.
    Synth::MixInto(s, Tone(Synth::Wave::Sine, Note(27), Note(27), 0.14f, 0.3f, 0.12f), 0.045f);
    Synth::MixInto(s, Tone(Synth::Wave::Triangle, Note(27), Note(27), 0.1f, 0.1f, 0.08f), 0.045f);
    return s;
}

Sound PaymentClick() {
    Sound s = Tone(Synth::Wave::Triangle, 1400.0f, 900.0f, 0.035f, 0.22f, 0.025f);
    Synth::MixInto(s, Synth::MakeNoise(0.02f, 4000.0f, 0.08f, 0.001f, 0.015f, 11), 0.0f);
    return s;
}

Sound ButtonPop() {
    return Tone(Synth::Wave::Sine, 520.0f, 880.0f, 0.06f, 0.3f, 0.04f);
}

Sound Step() {
    Sound s = Synth::MakeNoise(0.07f, 700.0f, 0.5f, 0.002f, 0.06f, 5);
    Synth::MixInto(s, Tone(Synth::Wave::Sine, 110.0f, 70.0f, 0.06f, 0.25f, 0.05f), 0.0f);
    return s;
}

Sound MapFanfare() {
    Sound s = Tone(Synth::Wave::Sine, Note(-9), Note(3), 0.6f, 0.15f, 0.3f);
    // The run begins halfway through the 0.6 s octave glide. Its five notes start from 0.3 to 0.7
    // s, so the closing chord at 0.8 s lands on the next beat and rings until 1.7 s.
    Synth::MixInto(s, Arpeggio({3, 7, 10, 15, 19}, 0.1f, 0.5f, 0.22f), 0.3f);
    for (int n : {15, 19, 22})
        Synth::MixInto(s, Tone(Synth::Wave::Triangle, Note(n), Note(n), 0.9f, 0.12f, 0.6f), 0.8f);
    return s;
}

// A soft bed of filtered noise that swells slowly; the street rumbles low
// with traffic, the flats hum, the garden of the mansion has birds.
Sound Ambience(float cutoff, float level, float swellHz, uint32_t seed) {
    Sound s = Synth::MakeNoise(8.5f, cutoff, level, 0.0f, 0.0f, seed);
    Synth::Swell(s, swellHz, 0.5f);
    return s;
}

Sound Street() {
    Sound s = Ambience(260.0f, 0.5f, 0.25f, 21);
    // A car passing far off, twice in a loop.
    for (float at : {1.5f, 5.2f}) {
        Sound car = Synth::MakeNoise(2.0f, 500.0f, 0.25f, 0.9f, 1.0f, 33);
        Synth::MixInto(s, car, at);
    }
    // Smoothing comes last so that it works on the finished mix. The second car ends at 7.2 s,
    // clear of the last half second of the 8.5 s bed.
    Synth::SmoothLoopEnds(s, 0.5f);
    return s;
}

Sound Flats() {
    Sound s = Ambience(420.0f, 0.35f, 0.125f, 22);
    Synth::MixInto(s, Tone(Synth::Wave::Sine, 100.0f, 100.0f, 8.5f, 0.03f, 0.0f), 0.0f);
    Synth::SmoothLoopEnds(s, 0.5f);
    return s;
}

Sound Mansion() {
    Sound s = Ambience(900.0f, 0.18f, 0.125f, 23);
    for (float at : {0.8f, 1.0f, 3.6f, 6.1f, 6.25f}) {
        // Each chirp is a rising note and then a falling one, which starts 0.01 s after the first
        // has ended.
        Synth::MixInto(s, Tone(Synth::Wave::Sine, 2600.0f, 3400.0f, 0.09f, 0.06f, 0.05f), at);
        Synth::MixInto(s, Tone(Synth::Wave::Sine, 3300.0f, 2900.0f, 0.07f, 0.05f, 0.04f),
                       at + 0.1f);
    }
    Synth::SmoothLoopEnds(s, 0.5f);
    return s;
}
}  // namespace

const char* GameSounds::AmbienceFor(eMap map) {
    // A loop is seconds of samples: only the maps played get theirs made.
    auto made = [](const char* name, Sound (*make)()) {
        if (!engine::Audio::Has(name)) engine::Audio::Register(name, make());
        return name;
    };
    switch (map) {
        case eMap::Beggar:
            return made(kStreet, Street);
        case eMap::Flats:
            return made(kFlats, Flats);
        case eMap::Mansion:
            return made(kMansion, Mansion);
        // Other maps have no loop; SoundCues takes the nullptr as the order to stop the one
        // playing.
        default:
            return nullptr;
    }
}

void GameSounds::RegisterAll() {
    // One name stands for the whole set, because all the effects are registered together in this
    // call. A new effect belongs below this check.
    if (engine::Audio::Has(MoneyPickup)) return;
    engine::Audio::Register(MoneyPickup, Coin());
    engine::Audio::Register(PaymentTick, PaymentClick());
    engine::Audio::Register(FacilityLevelUp, Arpeggio({3, 7, 10, 15}, 0.07f, 0.25f, 0.25f));
    engine::Audio::Register(PlayerLevelUp, Arpeggio({-2, 3, 7, 10, 15, 19}, 0.08f, 0.45f, 0.25f));
    engine::Audio::Register(MapUnlocked, MapFanfare());
    engine::Audio::Register(Button, ButtonPop());
    engine::Audio::Register(Footstep, Step());
}

}  // namespace game
