#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// A keyed track of one child's local position, rotation (Euler degrees) or
// scale, interpolated linearly between keys.
struct AnimationTrack {
    std::string path;      // child path from the animator's object ("Arm/Hand")
    std::string property;  // "position", "rotation" or "scale"
    std::vector<float> times;
    std::vector<glm::vec3> values;
    glm::vec3 Sample(float t) const;
};

// A clip: tracks over a length, looping or not, and events that call a named
// operation on the components of the animator's object at a given time.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    struct Event {
        float time = 0;
        std::string function;
    };
    std::vector<Event> events;
};

// Components that answer clip events by name ("PickUp", "Release").
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& function) = 0;
};

// An animation controller: integer, float, bool and trigger parameters
// addressed by the hash of their name, layer weights, a playback speed and
// clips chosen by parameters (an integer value, a bool, or a trigger that
// plays a clip once). Procedural poses read the same parameters (CharacterPoser).
class Animator : public Component {
public:
    static int32_t StringToHash(std::string_view name);

    void SetInteger(int32_t id, int value);
    void SetFloat(int32_t id, float value);
    void SetBool(int32_t id, bool value);
    void SetTrigger(int32_t id);
    void ResetTrigger(int32_t id);
    int GetInteger(int32_t id) const;
    float GetFloat(int32_t id) const;
    bool GetBool(int32_t id) const;
    bool IsTriggerSet(int32_t id) const;

    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    float speed = 1.0f;
    // Every parameter back to its default, layers to their first weights,
    // clips to their start.
    void Rebind();
    void StopPlayback() { _playing = false; }
    void StartPlayback() { _playing = true; }
    bool playing() const { return _playing; }
    // Seconds of the current clip, and its name ("" when none).
    float clipTime() const { return _clipTime; }
    const std::string& currentClip() const { return _current; }
    // Seconds of procedural motion (walk cycles), scaled by speed.
    float poseTime() const { return _poseTime; }

    // Which clip plays: when the integer equals the value, when the bool is
    // true or false, or once after the trigger.
    struct Rule {
        std::string param;
        int32_t id = 0;
        enum Kind { IntEquals, BoolTrue, BoolFalse, Trigger } kind = IntEquals;
        int value = 0;
        std::string clip;
    };
    void AddClip(AnimationClip clip) { _clips.push_back(std::move(clip)); }
    void AddRule(Rule rule);
    // Length in clip seconds of the clip the trigger plays; 0 when no rule plays one.
    float TriggerClipLength(int32_t triggerId) const;

    static void DescribeFields(FieldSet& f);

protected:
    void Update() override;

private:
    const AnimationClip* Find(const std::string& name) const;
    void Play(const std::string& name);
    void Apply(const AnimationClip& clip, float t);
    void FireEvents(const AnimationClip& clip, float from, float to);

    std::unordered_map<int32_t, float> _values;
    std::vector<int32_t> _triggers;
    std::vector<float> _layers{1.0f, 0.0f};
    std::vector<AnimationClip> _clips;
    std::vector<Rule> _rules;
    std::string _current;
    float _clipTime = 0;
    float _poseTime = 0;
    bool _playing = true;
};

}  // namespace engine
