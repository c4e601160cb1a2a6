#pragma once

#include "engine/core/Fwd.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTarget.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// Runs every tween of one world, once a frame in Phase::Tween (after the
// routines, before LateUpdate). Tweens are records in one vector, reused
// through a free list: a steady frame allocates nothing, and closures (getter, setter,
// completion) are made once, when a tween is created.
//
// Time: each tween runs on scaled or unscaled time and counts from the
// manager's previous update, so one made during a frame's Update or routines
// already moves by that frame's delta; one made later in the frame starts with
// the next. A tween reaches its end in the update where its time is within
// 1e-6 s of delay + duration, and then writes exactly its end value.
//
// Ending, and the completion callback (each tween's callback runs at most once):
// - finishing calls it, after the end value is written;
// - stopping with complete writes the end value at once and calls it, inside
//   the stop call, because code chained on completion (hide the object, enable
//   a trigger) must see the same end state as a tween that ran out;
// - stopping without complete leaves the value where it stands and never calls it;
// - a tween whose target (or guard) was destroyed ends at its next update, or
//   when stopped, without touching the target and without its callback, since
//   callbacks act on the target.
// A tween reads as inactive before its callback runs. Stopping a target's
// tweens reaches only the tweens running at the call, not ones the callbacks
// start.
class TweenManager : public std::enable_shared_from_this<TweenManager> {
public:
    // What a tween writes. Value channels go through a getter and a setter.
    enum class Channel : uint8_t {
        Value = 0,
        Position = 1,
        LocalPosition = 2,
        LocalScale = 3,
        Rotation = 4,
        LocalRotation = 5,
    };
    static constexpr uint8_t kAllAxes = 0x7;

    // The manager of the world, installed on the first call (the shorthands in
    // Tweens call it); the world owns it and runs it as its Phase::Tween hook.
    static TweenManager& Install(World& world);
    // The manager of World::Current(); nullptr when there is no world.
    static TweenManager* Current();
    // Stopping and asking by target across every world (a target's tweens are
    // in the manager of the world it lives in).
    static int KillInAllWorlds(const TweenTarget& target, bool complete = false);
    static bool IsTweeningInAnyWorld(const TweenTarget& target);

    // Made by Install(); handles need the world to hold it by a shared_ptr.
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Tween of a transform channel to `to` (a quaternion as x, y, z, w), attached
    // to the transform's object. Only the axes in `axes` are written (positions).
    TweenHandle AddTransform(Channel channel, Transform& transform, const glm::vec4& to,
                             float duration, uint8_t axes = kAllAxes);
    // Punch of a position or scale channel around the value it has when the
    // punch starts; it ends exactly on that value.
    TweenHandle AddPunch(Channel channel, Transform& transform, const glm::vec3& amplitude,
                         float duration, int vibrato, float elasticity);
    // Tween of any value through a getter and a setter (floats and vectors in
    // the first components); attached to nothing.
    TweenHandle AddValue(std::function<glm::vec4()> getter,
                         std::function<void(const glm::vec4&)> setter, const glm::vec4& to,
                         float duration);

    // Stops the target's tweens; returns how many were stopped.
    int Kill(const TweenTarget& target, bool complete = false);
    bool IsTweening(const TweenTarget& target) const;
    size_t ActiveCount() const { return _active; }

    // The Phase::Tween hook.
    void Update();

private:
    friend class TweenHandle;
    struct BusyScope;

    struct Record {
        double start = 0;  // clock value the tween counts from
        float delay = 0;
        float duration = 0;
        glm::vec4 from{0.0f};
        glm::vec4 to{0.0f};  // the amplitude, for a punch
        Transform* transform = nullptr;
        const void* key = nullptr;
        std::weak_ptr<const void> guard;
        float vibrato = 0;
        float elasticity = 0;
        uint32_t generation = 0;
        Channel channel = Channel::Value;
        Ease ease = kDefaultEase;
        uint8_t axes = kAllAxes;
        bool alive = false;
        bool started = false;
        bool unscaled = false;
        bool guarded = false;
        bool guardFixed = false;  // a transform's own object
        bool punch = false;
    };
    struct Calls {
        std::function<glm::vec4()> get;
        std::function<void(const glm::vec4&)> set;
        std::function<void()> onComplete;
    };

    uint32_t Allocate();
    uint32_t NewTransformRecord(Channel channel, Transform& transform, const glm::vec4& to,
                                float duration, uint8_t axes);
    TweenHandle HandleOf(uint32_t index);
    Record* Find(uint32_t index, uint32_t generation);
    double Clock(bool unscaled) const;
    double StartClock(bool unscaled) const;
    void SetUnscaled(Record& r, bool unscaled);
    void Advance(uint32_t index, double scaledNow, double unscaledNow);
    void Begin(uint32_t index);
    glm::vec4 Read(const Record& r, Calls& calls) const;
    void Write(const Record& r, Calls& calls, glm::vec4 value);
    void Retire(Record& r, uint32_t index);
    void Finish(uint32_t index);
    void Stop(uint32_t index, bool complete);
    void KillOne(uint32_t index, uint32_t generation, bool complete);
    void Release();

    World& _world;
    int64_t _hook = 0;
    std::vector<Record> _records;
    std::deque<Calls> _calls;  // by record index; a deque so a running closure never moves
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _retired;  // ended, slots free once no update or stop is running
    size_t _active = 0;
    int _busy = 0;
    int64_t _updatedFrame = -2;
    double _lastScaled = 0;
    double _lastUnscaled = 0;
};

}  // namespace engine
