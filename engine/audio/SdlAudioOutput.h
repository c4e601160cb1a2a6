#pragma once

#include "engine/audio/IAudioOutput.h"

#include <memory>
#include <string>

namespace engine {

// The device's speakers through SDL: one mono float stream, mixed on SDL's
// audio thread from the voices the main thread starts.
class SdlAudioOutput : public IAudioOutput {
public:
    // nullptr with the reason when there is no device (or SDL refuses one).
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput() override;

    void Play(const std::string& name, std::shared_ptr<const Sound> sound, float gain,
              float pitch) override;
    void Loop(const std::string& channel, const std::string& name,
              std::shared_ptr<const Sound> sound, float gain) override;
    void StopLoop(const std::string& channel) override;
    void SetMasterGain(float gain) override;

private:
    struct State;
    explicit SdlAudioOutput(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

}  // namespace engine
