#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Enough for a run of pick-ups over a footstep and the ambience; the oldest
// one-shot gives way beyond that.
constexpr size_t kMaxVoices = 24;
}  // namespace

void Mixer::Add(std::shared_ptr<const Sound> sound, float gain, float pitch, std::string channel) {
    if (!sound || sound->Samples.empty() || sound->SampleRate <= 0) return;
    if (!channel.empty()) StopChannel(channel);
    if (_voices.size() >= kMaxVoices) {
        auto oneShot = std::find_if(_voices.begin(), _voices.end(),
                                    [](const Voice& v) { return v.Channel.empty(); });
        if (oneShot == _voices.end()) return;
        _voices.erase(oneShot);
    }
    Voice v;
    v.Step = static_cast<double>(sound->SampleRate) / _deviceRate * std::clamp(pitch, 0.25f, 4.0f);
    v.Buffer = std::move(sound);
    v.Gain = gain;
    v.Channel = std::move(channel);
    _voices.push_back(std::move(v));
}

void Mixer::StopChannel(const std::string& channel) {
    std::erase_if(_voices, [&](const Voice& v) { return v.Channel == channel; });
}

void Mixer::Mix(float* out, size_t count) {
    std::fill(out, out + count, 0.0f);
    for (Voice& v : _voices) {
        const std::vector<float>& s = v.Buffer->Samples;
        const double length = static_cast<double>(s.size());
        const bool loops = !v.Channel.empty();
        for (size_t i = 0; i < count; ++i) {
            if (v.Position >= length) {
                if (!loops) break;
                v.Position = std::fmod(v.Position, length);
            }
            const size_t at = static_cast<size_t>(v.Position);
            const size_t next = at + 1 < s.size() ? at + 1 : (loops ? 0 : at);
            const float frac = static_cast<float>(v.Position - static_cast<double>(at));
            out[i] += v.Gain * (s[at] + (s[next] - s[at]) * frac);
            v.Position += v.Step;
        }
    }
    std::erase_if(_voices, [](const Voice& v) {
        return v.Channel.empty() && v.Position >= static_cast<double>(v.Buffer->Samples.size());
    });
    // A soft knee instead of a hard clip when many voices pile up.
    for (size_t i = 0; i < count; ++i) out[i] = std::tanh(out[i] * _master);
}

}  // namespace engine
