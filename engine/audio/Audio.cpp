/*
 * Static calls find the current World's Audio service and pass requests to its single output.
 * Registered sounds are packed to 16 bits and shared as const, so a voice can go on reading one
 * after the bank replaces it. Wanted loops are kept in _loops whether or not they can be heard,
 * which lets StartLoops bring them back after a mute or a change of output.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

Audio::Audio() : _output(std::make_unique<NullAudioOutput>()) {}
Audio::~Audio() = default;

Audio* Audio::Current() {
    World* world = World::CurrentOrNull();
    return world ? &world->Service<Audio>() : nullptr;
}

void Audio::Register(const std::string& name, Sound sound) {
    Audio* a = Current();
    if (!a) return;
    sound.Compact();
    a->_bank[name] = std::make_shared<const Sound>(std::move(sound));
}

bool Audio::Has(const std::string& name) {
    const Audio* a = Current();
    return a && a->_bank.count(name) > 0;
}

void Audio::Play(const std::string& name, float gain, float pitch) {
    Audio* a = Current();
    // A one-shot asked for while muted or at zero volume is dropped for good; unlike a loop, it
    // leaves no record to resume from.
    if (!a || a->_muted || a->_volume <= 0.0f) return;
    auto it = a->_bank.find(name);
    if (it == a->_bank.end()) return;
    a->_output->Play(name, it->second, std::clamp(gain, 0.0f, 1.0f), pitch);
}

void Audio::Loop(const std::string& channel, const std::string& name, float gain) {
    Audio* a = Current();
    if (!a) return;
    auto& entry = a->_loops[channel];
    // Lets a caller repeat the same request every frame without restarting the sound. A changed
    // gain does get past this check and makes the output start the loop again.
    if (entry.Name == name && entry.Gain == gain) return;
    // Recorded before the bank lookup, so a loop that is muted or not yet registered can still
    // start at the next StartLoops.
    entry = {name, gain};
    auto it = a->_bank.find(name);
    if (it == a->_bank.end() || a->_muted) {
        a->_output->StopLoop(channel);
        return;
    }
    a->_output->Loop(channel, name, it->second, gain);
}

void Audio::StopLoop(const std::string& channel) {
    Audio* a = Current();
    if (!a) return;
    a->_loops.erase(channel);
    a->_output->StopLoop(channel);
}

void Audio::SetVolume(float volume) {
    Audio* a = Current();
    if (!a) return;
    // std::clamp would let NaN through, so a non-finite volume becomes full volume instead.
    a->_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    a->ApplyGain();
}

float Audio::volume() {
    const Audio* a = Current();
    return a ? a->_volume : 1.0f;
}

void Audio::SetMuted(bool muted) {
    Audio* a = Current();
    if (!a || a->_muted == muted) return;
    a->_muted = muted;
    // Loops stop outright (a silent voice still costs the mix) and come back.
    if (muted) {
        for (const auto& [channel, entry] : a->_loops) a->_output->StopLoop(channel);
    } else {
        a->StartLoops();
    }
    a->ApplyGain();
}

bool Audio::muted() {
    const Audio* a = Current();
    return a && a->_muted;
}

bool Audio::OpenDevice() {
    Audio* a = Current();
    if (!a) return false;
    std::string error;
    std::unique_ptr<SdlAudioOutput> device = SdlAudioOutput::Open(error);
    if (!device) {
        Log::Warning("sound: ", error, "; playing silent");
        return false;
    }
    UseOutput(std::move(device));
    return true;
}

void Audio::UseOutput(std::unique_ptr<IAudioOutput> output) {
    Audio* a = Current();
    if (!a || !output) return;
    a->_output = std::move(output);
    // The gain goes in before the loops start, so they don't begin at the new output's own default
    // level.
    a->ApplyGain();
    if (!a->_muted) a->StartLoops();
}

IAudioOutput* Audio::output() {
    Audio* a = Current();
    return a ? a->_output.get() : nullptr;
}

// Mute overrides the volume without changing _volume, so unmuting restores the old level. A volume
// of 0.5 reaches the output as 0.25.
void Audio::ApplyGain() {
    // Volume follows loudness roughly as a square, so the slider's middle
    // sounds like half.
    _output->SetMasterGain(_muted ? 0.0f : _volume * _volume);
}

void Audio::StartLoops() {
    for (const auto& [channel, entry] : _loops) {
        auto it = _bank.find(entry.Name);
        if (it != _bank.end()) _output->Loop(channel, entry.Name, it->second, entry.Gain);
    }
}

}  // namespace engine
