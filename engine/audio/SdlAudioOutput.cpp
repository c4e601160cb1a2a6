/*
 * Opens an SDL device whose callback pulls blocks from a Mixer, while calls from the main thread
 * change that Mixer under the device lock. State owns both device and Mixer, and its address is
 * the callback's user pointer, so it must stay in place on the heap while the device is open. Open
 * must finish the Mixer before it unpauses the device.
 */
#include "engine/audio/SdlAudioOutput.h"

#include "engine/audio/Mixer.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

struct SdlAudioOutput::State {
    SDL_AudioDeviceID Device = 0;
    std::unique_ptr<engine::Mixer> Mixer;

    ~State() {
#ifdef __EMSCRIPTEN__
        // The browser still delivers the audio callbacks it queued before the
        // close; once the next device is open (a start over) they would mix into
        // this freed one. They are cut off first.
        if (Device) {
            EM_ASM({
                var sdl = Module['SDL2'];
                if (sdl && sdl.audio && sdl.audio.scriptProcessorNode)
                    sdl.audio.scriptProcessorNode['onaudioprocess'] = null;
            });
        }
#endif
        // Closing comes first because the destructor body runs before the members are freed: once
        // the device is closed, no callback can reach the Mixer.
        if (Device) SDL_CloseAudioDevice(Device);
        // Balances the SDL_InitSubSystem in Open, also when opening the device failed, since State
        // exists only after that init succeeded.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static void Callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<State*>(user);
        // `bytes` counts bytes, not samples: 2048 bytes of mono float make 512 samples.
        self->Mixer->Mix(reinterpret_cast<float*>(stream),
                         static_cast<size_t>(bytes) / sizeof(float));
    }

    // The audio thread mixes under SDL's device lock; changes take it too.
    template <class F>
    void Locked(F&& f) {
        SDL_LockAudioDevice(Device);
        f(*Mixer);
        SDL_UnlockAudioDevice(Device);
    }
};

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    auto state = std::make_unique<State>();
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: a pick-up sounds with its frame
    want.callback = &State::Callback;
    want.userdata = state.get();
    SDL_AudioSpec got{};
    // Only the frequency may differ from the request; SDL converts the rest, so the callback can
    // rely on mono float.
    state->Device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!state->Device) {
        error = std::string("no audio device: ") + SDL_GetError();
        return nullptr;
    }
    // Uses the rate actually granted, so pitch stays right if the device runs at 48000. The device
    // opens paused, so no callback runs before this is set.
    state->Mixer = std::make_unique<engine::Mixer>(got.freq);
    SDL_PauseAudioDevice(state->Device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(std::move(state)));
}

SdlAudioOutput::SdlAudioOutput(std::unique_ptr<State> state) : _state(std::move(state)) {}
SdlAudioOutput::~SdlAudioOutput() = default;

void SdlAudioOutput::Play(const std::string&, std::shared_ptr<const Sound> sound, float gain,
                          float pitch) {
    // The empty channel marks the voice as a one-shot.
    _state->Locked([&](engine::Mixer& m) { m.Add(std::move(sound), gain, pitch, {}); });
}

void SdlAudioOutput::Loop(const std::string& channel, const std::string&,
                          std::shared_ptr<const Sound> sound, float gain) {
    _state->Locked([&](engine::Mixer& m) { m.Add(std::move(sound), gain, 1.0f, channel); });
}

void SdlAudioOutput::StopLoop(const std::string& channel) {
    _state->Locked([&](engine::Mixer& m) { m.StopChannel(channel); });
}

void SdlAudioOutput::SetMasterGain(float gain) {
    _state->Locked([&](engine::Mixer& m) { m.SetMasterGain(gain); });
}

}  // namespace engine
