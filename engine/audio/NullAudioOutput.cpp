/*
 * Records one-shots in a growing list and keeps the current sound name per channel, without
 * touching the samples.
 */
#include "engine/audio/NullAudioOutput.h"

namespace engine {

void NullAudioOutput::Play(const std::string& name, std::shared_ptr<const Sound>, float gain,
                           float pitch) {
    // The gain is stored as received, so calls through Audio show it already clamped to 0..1.
    _played.push_back({name, gain, pitch});
}

void NullAudioOutput::Loop(const std::string& channel, const std::string& name,
                           std::shared_ptr<const Sound>, float) {
    _loops[channel] = name;
}

void NullAudioOutput::StopLoop(const std::string& channel) {
    _loops.erase(channel);
}

std::vector<std::string> NullAudioOutput::playedNames() const {
    std::vector<std::string> names;
    names.reserve(_played.size());
    for (const Played& p : _played) names.push_back(p.Name);
    return names;
}

}  // namespace engine
