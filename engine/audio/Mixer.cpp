/*
 * Add turns a sound into a voice with a fractional read position, and Mix moves each voice through
 * the block, sums them with linear interpolation and bends the total into range with tanh. A voice
 * with a channel name loops until it is stopped or replaced; one without a name ends with its
 * buffer. Nothing here locks, so the caller must keep Mix and the other calls apart.
 */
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
    // Checked before the channel is touched, so an unusable sound leaves the current loop playing.
    // An empty buffer would also break the fmod wrap in MixVoice.
    if (!sound || sound->Length() == 0 || sound->SampleRate <= 0) return;
    // Done before the voice limit is tested, so a replaced loop frees its own slot.
    if (!channel.empty()) StopChannel(channel);
    if (_voices.size() >= kMaxVoices) {
        // Voices stay in the order they were added, so the first match is the oldest one-shot. If
        // all 24 are loops, the new sound is dropped.
        auto oneShot = std::find_if(_voices.begin(), _voices.end(),
                                    [](const Voice& v) { return v.Channel.empty(); });
        if (oneShot == _voices.end()) return;
        _voices.erase(oneShot);
    }
    Voice v;
    // Source samples per output sample: a 22050 Hz sound on a 44100 Hz device at pitch 1 steps by
    // 0.5. Must be computed before `sound` is moved from.
    v.Step = static_cast<double>(sound->SampleRate) / _deviceRate * std::clamp(pitch, 0.25f, 4.0f);
    v.Buffer = std::move(sound);
    v.Gain = gain;
    v.Channel = std::move(channel);
    _voices.push_back(std::move(v));
}

// One-shots carry an empty channel, so an empty name here would match all of them.
void Mixer::StopChannel(const std::string& channel) {
    std::erase_if(_voices, [&](const Voice& v) { return v.Channel == channel; });
}

namespace {
// One voice into the block; `sample` reads the sound's own form of samples.
template <class Read>
void MixVoice(float* out, size_t count, size_t length, bool loops, float gain, double step,
              double& position, const Read& sample) {
    const double end = static_cast<double>(length);
    for (size_t i = 0; i < count; ++i) {
        if (position >= end) {
            if (!loops) break;
            // Keeps the fraction, so the loop doesn't drift: with length 100, position 100.5 wraps
            // to 0.5.
            position = std::fmod(position, end);
        }
        const size_t at = static_cast<size_t>(position);
        // The last sample blends towards sample 0 in a loop, and holds its own value in a
        // one-shot.
        const size_t next = at + 1 < length ? at + 1 : (loops ? 0 : at);
        const float frac = static_cast<float>(position - static_cast<double>(at));
        const float a = sample(at);
        out[i] += gain * (a + (sample(next) - a) * frac);
        position += step;
    }
}
}  // namespace

void Mixer::Mix(float* out, size_t count) {
    std::fill(out, out + count, 0.0f);
    for (Voice& v : _voices) {
        const Sound& s = *v.Buffer;
        const bool loops = !v.Channel.empty();
        if (s.Pcm.empty()) {
            MixVoice(out, count, s.Samples.size(), loops, v.Gain, v.Step, v.Position,
                     [&](size_t i) { return s.Samples[i]; });
        } else {
            MixVoice(out, count, s.Pcm.size(), loops, v.Gain, v.Step, v.Position,
                     [&](size_t i) { return static_cast<float>(s.Pcm[i]) * s.PcmScale; });
        }
    }
    std::erase_if(_voices, [](const Voice& v) {
        return v.Channel.empty() && v.Position >= static_cast<double>(v.Buffer->Length());
    });
    // A soft knee instead of a hard clip when many voices pile up.
    for (size_t i = 0; i < count; ++i) out[i] = std::tanh(out[i] * _master);
}

}  // namespace engine
