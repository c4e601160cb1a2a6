/*
 * Plays keyed clips on an object and its children, chosen by parameters that other code sets.
 * Setters store values under the hash of a name; each update turns triggers and rules into a
 * current clip, advances its time, fires the events passed on the way and writes the sampled
 * tracks to the transforms. Clips and rules come from JSON through the field description and are
 * appended in reading order, which also sets the priority of the rules.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRegistry.h"

#include <algorithm>

namespace engine {

// 32-bit FNV-1a over the bytes of the name. The unsigned type makes the multiplication wrap in a
// defined way, and the cast to uint8_t keeps bytes above 127 from being sign-extended, so the id
// does not depend on whether char is signed.
int32_t Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

// Needs times in ascending order and one value for each time. Before the first key and after the
// last the end values hold; a track without keys gives zero.
glm::vec3 AnimationTrack::Sample(float t) const {
    if (times.empty()) return glm::vec3(0.0f);
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // Finds the first key later than t. The checks above leave t strictly between the first and
    // last key, so i is at least 1 and within the list. With times 0, 0.5, 1 and t = 0.75, i is 2
    // and k is 0.5, halfway between the last two values.
    auto it = std::upper_bound(times.begin(), times.end(), t);
    size_t i = static_cast<size_t>(it - times.begin());
    float span = times[i] - times[i - 1];
    float k = span > 0 ? (t - times[i - 1]) / span : 1.0f;
    return values[i - 1] + (values[i] - values[i - 1]) * k;
}

// Integers, floats and bools share one map of floats, so setting one id through two setters
// overwrites the same value. Whole numbers are exact up to 16777216.
void Animator::SetInteger(int32_t id, int v) {
    _values[id] = static_cast<float>(v);
}
void Animator::SetFloat(int32_t id, float v) {
    _values[id] = v;
}
void Animator::SetBool(int32_t id, bool v) {
    _values[id] = v ? 1.0f : 0.0f;
}
// A trigger is kept at most once, so setting it twice before an update starts its clip once.
void Animator::SetTrigger(int32_t id) {
    if (std::find(_triggers.begin(), _triggers.end(), id) == _triggers.end())
        _triggers.push_back(id);
}
void Animator::ResetTrigger(int32_t id) {
    _triggers.erase(std::remove(_triggers.begin(), _triggers.end(), id), _triggers.end());
}

namespace {
// Parameters never set read 0 (false, Idle).
float Lookup(const std::unordered_map<int32_t, float>& m, int32_t id) {
    auto it = m.find(id);
    return it != m.end() ? it->second : 0.0f;
}
}  // namespace

int Animator::GetInteger(int32_t id) const {
    // The cast drops the fraction: a parameter set to 2.7 as a float reads 2 here.
    return static_cast<int>(Lookup(_values, id));
}
float Animator::GetFloat(int32_t id) const {
    return Lookup(_values, id);
}
bool Animator::GetBool(int32_t id) const {
    return Lookup(_values, id) != 0.0f;
}
bool Animator::IsTriggerSet(int32_t id) const {
    return std::find(_triggers.begin(), _triggers.end(), id) != _triggers.end();
}

void Animator::SetLayerWeight(int layer, float w) {
    if (layer < 0) return;
    // Layers skipped over by the resize get weight 0: setting layer 4 on the two first layers also
    // creates 2 and 3.
    if (layer >= static_cast<int>(_layers.size())) _layers.resize(layer + 1, 0.0f);
    _layers[layer] = std::clamp(w, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < static_cast<int>(_layers.size()) ? _layers[layer] : 0.0f;
}

// Keeps the clips, the rules, the speed and the pose time, and starts playback again if it was
// stopped.
void Animator::Rebind() {
    _values.clear();
    _triggers.clear();
    _layers = {1.0f, 0.0f};
    _current.clear();
    _clipTime = 0;
    _playing = true;
}

void Animator::AddRule(Rule rule) {
    // The id is always derived from the name here, so an id filled in by the caller is
    // overwritten.
    rule.id = StringToHash(rule.param);
    _rules.push_back(std::move(rule));
}

float Animator::TriggerClipLength(int32_t triggerId) const {
    for (auto& r : _rules) {
        if (r.kind != Rule::Trigger || r.id != triggerId) continue;
        // A rule that names an unknown clip is passed over, and a later rule for the same trigger
        // may still give the length.
        if (const AnimationClip* clip = Find(r.clip)) return clip->length;
    }
    return 0.0f;
}

// Returns a pointer into the clip list, which holds until the next AddClip may move the list.
const AnimationClip* Animator::Find(const std::string& name) const {
    for (auto& c : _clips) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

void Animator::Play(const std::string& name) {
    // A rule that matches frame after frame asks for the same clip each time; returning here lets
    // it run on instead of starting over.
    if (_current == name) return;
    _current = name;
    _clipTime = 0;
}

// An empty path means the animator's own object. Tracks whose child is not found, or whose
// property is none of the three, change nothing.
void Animator::Apply(const AnimationClip& clip, float t) {
    for (auto& track : clip.tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!target) continue;
        glm::vec3 v = track.Sample(t);
        if (track.property == "position")
            target->SetLocalPosition(v);
        else if (track.property == "rotation")
            target->SetLocalEulerAngles(v);
        else if (track.property == "scale")
            target->SetLocalScale(v);
    }
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    for (auto& e : clip.events) {
        // The range includes its start and excludes its end, so of the adjacent ranges 0.4 to 0.5
        // and 0.5 to 0.6 only the second fires an event at 0.5.
        if (e.time < from || e.time >= to) continue;
        // Receivers are gathered before the first call, so a handler that adds a component does
        // not disturb the loop over the component list.
        std::vector<IAnimationEventReceiver*> receivers;
        for (auto& c : object().components()) {
            if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get())) receivers.push_back(r);
        }
        for (auto* r : receivers) r->OnAnimationEvent(e.function);
    }
}

void Animator::Update() {
    if (!_playing) return;
    float dt = Time::deltaTime() * speed;
    // Advances even when no clip plays, because procedural poses take their time from it.
    _poseTime += dt;
    // Triggers start their clip at once; otherwise the first matching rule.
    for (auto& r : _rules) {
        if (r.kind == Rule::Trigger && IsTriggerSet(r.id)) {
            ResetTrigger(r.id);
            // Clearing the name first makes Play restart the clip even if it is already the
            // current one. When several triggers are set, all are used up and the last rule's clip
            // plays.
            _current.clear();
            Play(r.clip);
        }
    }
    const AnimationClip* clip = _current.empty() ? nullptr : Find(_current);
    bool oneShotRunning = clip && !clip->loop && _clipTime < clip->length;
    bool fromTrigger = false;
    for (auto& r : _rules) {
        if (r.kind == Rule::Trigger && r.clip == _current) fromTrigger = true;
    }
    // A one-shot clip that a trigger rule names runs to its end before the state rules may replace
    // it. If none of them matches after that, the clip stays current and holds its last pose.
    if (!(fromTrigger && oneShotRunning)) {
        for (auto& r : _rules) {
            bool match = (r.kind == Rule::IntEquals && GetInteger(r.id) == r.value) ||
                         (r.kind == Rule::BoolTrue && GetBool(r.id)) ||
                         (r.kind == Rule::BoolFalse && !GetBool(r.id));
            if (match) {
                Play(r.clip);
                break;
            }
        }
        clip = _current.empty() ? nullptr : Find(_current);
    }
    if (!clip) return;
    float from = _clipTime;
    float to = _clipTime + dt;
    FireEvents(*clip, from, to);
    // A length of 0 must not reach the loop below, since subtracting it would never bring the time
    // under the length.
    if (clip->loop && clip->length > 0) {
        // Takes off whole rounds and fires the events of the new round up to the wrapped time.
        // With length 1.0, time 0.9 and a step of 0.3, the first call covers 0.9 to 1.2 and this
        // one 0 to 0.2.
        while (to >= clip->length) {
            to -= clip->length;
            FireEvents(*clip, 0.0f, to);
        }
    } else {
        to = std::min(to, clip->length);
    }
    _clipTime = to;
    Apply(*clip, _clipTime);
}

namespace {
void ReadClips(Animator& a, const nlohmann::json& j) {
    if (!j.is_array()) throw DataError("expected a list of clips");
    LoadContext unused;
    for (auto& cj : j) {
        AnimationClip clip;
        clip.name = cj.value("Name", std::string());
        clip.length = cj.value("Length", 1.0f);
        clip.loop = cj.value("Loop", false);
        for (auto& tj : cj.value("Tracks", nlohmann::json::array())) {
            AnimationTrack t;
            t.path = tj.value("Path", std::string());
            t.property = tj.value("Property", std::string("rotation"));
            for (auto& k : tj.value("Keys", nlohmann::json::array())) {
                if (!k.is_array() || k.size() != 4)
                    throw DataError(clip.name + ": keys are [time, x, y, z]");
                // Time and value are added together, which keeps the two lists the same length as
                // Sample needs.
                t.times.push_back(k[0].get<float>());
                t.values.push_back({k[1].get<float>(), k[2].get<float>(), k[3].get<float>()});
            }
            clip.tracks.push_back(std::move(t));
        }
        for (auto& ej : cj.value("Events", nlohmann::json::array())) {
            clip.events.push_back({ej.value("Time", 0.0f), ej.value("Function", std::string())});
        }
        a.AddClip(std::move(clip));
    }
}

// Rules keep their order in the list: among the integer and bool rules, the first that matches
// wins in Update. A missing When means Equals, and Value matters for that kind alone.
void ReadRules(Animator& a, const nlohmann::json& j) {
    if (!j.is_array()) throw DataError("expected a list of rules");
    for (auto& rj : j) {
        Animator::Rule r;
        r.param = rj.value("Param", std::string());
        r.clip = rj.value("Clip", std::string());
        std::string when = rj.value("When", std::string("Equals"));
        if (when == "Equals")
            r.kind = Animator::Rule::IntEquals;
        else if (when == "True")
            r.kind = Animator::Rule::BoolTrue;
        else if (when == "False")
            r.kind = Animator::Rule::BoolFalse;
        else if (when == "Trigger")
            r.kind = Animator::Rule::Trigger;
        else
            throw DataError("When must be Equals, True, False or Trigger");
        r.value = rj.value("Value", 0);
        a.AddRule(std::move(r));
    }
}
}  // namespace

void Animator::DescribeFields(FieldSet& f) {
    f.Field("Speed", &Animator::speed)
        .Custom("Clips",
                [](Component& c, const nlohmann::json& j, LoadContext&) {
                    try {
                        ReadClips(static_cast<Animator&>(c), j);
                    } catch (const nlohmann::json::exception& e) {
                        // Wrong value types inside a clip surface as JSON exceptions; they are
                        // passed on as DataError, the type the reader itself throws for a bad
                        // layout.
                        throw DataError(e.what());
                    }
                })
        .Custom("Rules", [](Component& c, const nlohmann::json& j, LoadContext&) {
            try {
                ReadRules(static_cast<Animator&>(c), j);
            } catch (const nlohmann::json::exception& e) {
                throw DataError(e.what());
            }
        });
}

}  // namespace engine
