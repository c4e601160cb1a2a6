/*
 * Keeps one manager per world in a global registry and moves that world's tweens once per frame. A
 * new tween takes a record slot, reads its start value when its delay is over, is written at each
 * update, and ends through Finish or Retire. Getters, setters and callbacks may create or stop
 * tweens in the middle of a loop, so loops go by index up to a count fixed beforehand, and ended
 * slots stay unused until the outermost operation returns. Record references must not be used
 * after such a call, because the vector may have moved.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Clocks are doubles read from the frame loop, but frame times are floats; a
// tween whose time is this close to its end has reached it.
constexpr double kTimeEpsilon = 1e-6;

struct Entry {
    const World* world;
    TweenManager* manager;
};
// Created on first use. Managers add themselves when constructed and remove themselves when
// destroyed, so the raw pointers in it stay valid.
std::vector<Entry>& Registry() {
    static std::vector<Entry> registry;
    return registry;
}

// Records hold x, y, z, w, but the glm constructor takes w first.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 FromQuat(const glm::quat& q) {
    return glm::vec4(q.x, q.y, q.z, q.w);
}
glm::vec4 FromVec3(const glm::vec3& v) {
    return glm::vec4(v, 0.0f);
}
float SafeDuration(float seconds) {
    return seconds > 0 ? seconds : 0;
}  // NaN too

bool IsRotation(TweenManager::Channel c) {
    return c == TweenManager::Channel::Rotation || c == TweenManager::Channel::LocalRotation;
}

}  // namespace

// Slots that end while an update or a stop is running are freed when the
// outermost one returns, so running loops and closures never see a slot reused.
struct TweenManager::BusyScope {
    // Scopes nest, as when a callback inside Update kills another tween; only the one that brings
    // the count back to 0 releases slots.
    explicit BusyScope(TweenManager& m) : manager(m) { ++manager._busy; }
    ~BusyScope() {
        if (--manager._busy == 0) manager.Release();
    }
    TweenManager& manager;
};

TweenManager& TweenManager::Install(World& world) {
    for (const Entry& e : Registry()) {
        if (e.world == &world) return *e.manager;
    }
    // The constructor enters the new manager in the registry, so the next call for this world
    // finds it in the loop above.
    return world.Own(std::make_unique<TweenManager>(world));
}

TweenManager* TweenManager::Current() {
    World* world = World::CurrentOrNull();
    return world ? &Install(*world) : nullptr;
}

int TweenManager::KillInAllWorlds(const TweenTarget& target, bool complete) {
    int stopped = 0;
    // By index: a completion callback may install a manager for a new world.
    for (size_t i = 0; i < Registry().size(); ++i)
        stopped += Registry()[i].manager->Kill(target, complete);
    return stopped;
}

bool TweenManager::IsTweeningInAnyWorld(const TweenTarget& target) {
    return std::any_of(Registry().begin(), Registry().end(),
                       [&](const Entry& e) { return e.manager->IsTweening(target); });
}

TweenManager::TweenManager(World& world) : _world(world) {
    Registry().push_back({&world, this});
    // The hook captures this manager, so the destructor has to remove it.
    _hook = world.AddHook(Phase::Tween, [this] { Update(); });
}

TweenManager::~TweenManager() {
    _world.RemoveHook(_hook);
    auto& registry = Registry();
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [this](const Entry& e) { return e.manager == this; }),
                   registry.end());
}

uint32_t TweenManager::Allocate() {
    uint32_t index;
    // While an update or a stop runs, new tweens go to the end: the running
    // loop stops at the count it started with and never reaches them.
    if (_busy == 0 && !_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
        _calls.emplace_back();
    }
    Record& r = _records[index];
    // The generation survives the reset; starting again from 0 would let old handles match the new
    // tween.
    const uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.alive = true;
    ++_active;
    return index;
}

TweenHandle TweenManager::HandleOf(uint32_t index) {
    return TweenHandle(weak_from_this(), index, _records[index].generation);
}

// The pointer holds only until a new record is added, which can move the vector.
TweenManager::Record* TweenManager::Find(uint32_t index, uint32_t generation) {
    if (index >= _records.size()) return nullptr;
    Record& r = _records[index];
    return r.alive && r.generation == generation ? &r : nullptr;
}

double TweenManager::Clock(bool unscaled) const {
    return unscaled ? Time::unscaledTime() : Time::time();
}

// Picks the clock value a new tween counts from. Say the last update saw 5.00 and this frame's
// clock is 5.02: a tween made before this frame's update starts at 5.00 and moves by 0.02 in it,
// while one made after the update starts at 5.02.
double TweenManager::StartClock(bool unscaled) const {
    const int64_t frame = Time::frameCount();
    if (_updatedFrame == frame) return Clock(unscaled);
    if (_updatedFrame == frame - 1) return unscaled ? _lastUnscaled : _lastScaled;
    // Installed during this frame: the clock as the frame began.
    return Clock(unscaled) - (unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void TweenManager::SetUnscaled(Record& r, bool unscaled) {
    if (r.unscaled == unscaled) return;
    // Keep the time run up to the last update.
    r.start = StartClock(unscaled) - (StartClock(r.unscaled) - r.start);
    r.unscaled = unscaled;
}

uint32_t TweenManager::NewTransformRecord(Channel channel, Transform& transform,
                                          const glm::vec4& to, float duration, uint8_t axes) {
    const uint32_t index = Allocate();
    Record& r = _records[index];
    r.channel = channel;
    // A raw pointer, used only while the object lives: Advance and Stop test the guard set below
    // before anything is read or written through it.
    r.transform = &transform;
    r.to = to;
    r.duration = SafeDuration(duration);
    r.axes = axes & kAllAxes;
    r.key = &transform.object();
    r.guard = transform.object().weak_from_this();
    r.guarded = true;
    r.guardFixed = true;
    r.start = StartClock(false);
    return index;
}

TweenHandle TweenManager::AddTransform(Channel channel, Transform& transform, const glm::vec4& to,
                                       float duration, uint8_t axes) {
    if (channel == Channel::Value) {
        Log::Error("tween: a value tween needs a getter and a setter");
        return {};
    }
    return HandleOf(NewTransformRecord(channel, transform, to, duration, axes));
}

TweenHandle TweenManager::AddPunch(Channel channel, Transform& transform,
                                   const glm::vec3& amplitude, float duration, int vibrato,
                                   float elasticity) {
    if (channel != Channel::LocalPosition && channel != Channel::LocalScale &&
        channel != Channel::Position) {
        Log::Error("tween: only positions and scales can be punched");
        return {};
    }
    const uint32_t index =
        NewTransformRecord(channel, transform, FromVec3(amplitude), duration, kAllAxes);
    // Looked up after the record was made, since making it can move the vector. The amplitude sits
    // in `to`, and a negative vibrato becomes 0, which PunchWave turns into a single swing.
    Record& r = _records[index];
    r.punch = true;
    r.vibrato = static_cast<float>(std::max(vibrato, 0));
    r.elasticity = elasticity;
    return HandleOf(index);
}

TweenHandle TweenManager::AddValue(std::function<glm::vec4()> getter,
                                   std::function<void(const glm::vec4&)> setter,
                                   const glm::vec4& to, float duration) {
    if (!getter || !setter) {
        Log::Error("tween: a value tween needs a getter and a setter");
        return {};
    }
    // The record keeps a null key and no guard, so stopping by target cannot reach it until
    // SetTarget gives it a key.
    const uint32_t index = Allocate();
    Record& r = _records[index];
    r.channel = Channel::Value;
    r.to = to;
    r.duration = SafeDuration(duration);
    r.start = StartClock(false);
    _calls[index].get = std::move(getter);
    _calls[index].set = std::move(setter);
    return HandleOf(index);
}

int TweenManager::Kill(const TweenTarget& target, bool complete) {
    if (!target.key) return 0;  // detached tweens have no key
    // While the scope is open, Allocate only appends, so tweens started by callbacks lie at or
    // beyond `count` and are not stopped here. One that an earlier callback already ended is
    // skipped and not counted.
    BusyScope busy(*this);
    const size_t count = _records.size();
    int stopped = 0;
    for (size_t i = 0; i < count; ++i) {
        const Record& r = _records[i];
        if (!r.alive || r.key != target.key) continue;
        ++stopped;
        Stop(static_cast<uint32_t>(i), complete);
    }
    return stopped;
}

void TweenManager::KillOne(uint32_t index, uint32_t generation, bool complete) {
    if (!Find(index, generation)) return;
    BusyScope busy(*this);
    Stop(index, complete);
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
    if (!target.key) return false;
    return std::any_of(_records.begin(), _records.end(), [&](const Record& r) {
        // A tween whose guard has expired stays alive in the list until the next update, but no
        // longer counts.
        return r.alive && r.key == target.key && !(r.guarded && r.guard.expired());
    });
}

void TweenManager::Update() {
    const double scaledNow = Time::time();
    const double unscaledNow = Time::unscaledTime();
    // Set first: tweens that callbacks start now count from this update.
    _updatedFrame = Time::frameCount();
    _lastScaled = scaledNow;
    _lastUnscaled = unscaledNow;
    BusyScope busy(*this);
    const size_t count = _records.size();
    for (size_t i = 0; i < count; ++i) {
        if (_records[i].alive) Advance(static_cast<uint32_t>(i), scaledNow, unscaledNow);
    }
}

// Moves one tween to the current time. The guard is tested first, because everything after it may
// touch the target. With start 10, delay 0.5 and duration 2, a clock of 11.5 gives 1 second
// elapsed and progress 0.5, which the default ease turns into 0.75.
void TweenManager::Advance(uint32_t index, double scaledNow, double unscaledNow) {
    Record* r = &_records[index];
    if (r->guarded && r->guard.expired()) {
        Retire(*r, index);
        return;
    }
    const double elapsed = (r->unscaled ? unscaledNow : scaledNow) - r->start - r->delay;
    if (elapsed < -kTimeEpsilon) return;
    // Must come before the end test, so that even a punch of zero duration has read the rest value
    // that Finish writes back.
    if (!r->started) {
        const uint32_t generation = r->generation;
        Begin(index);
        r = Find(index, generation);  // the getter may have stopped it or grown the records
        if (!r) return;
    }
    // Also catches every zero duration, so the division below never divides by 0.
    if (elapsed >= r->duration - kTimeEpsilon) {
        Finish(index);
        return;
    }
    const float t = ApplyEase(r->ease, static_cast<float>(elapsed / r->duration));
    glm::vec4 value;
    if (r->punch) {
        // The wave is added to the start value, and its progress has already been eased.
        value = r->from + r->to * PunchWave(t, r->vibrato, r->elasticity);
    } else if (IsRotation(r->channel)) {
        // Slerp keeps the rotation at unit length and takes the shorter way round, which a plain
        // mix would not.
        value = FromQuat(glm::slerp(ToQuat(r->from), ToQuat(r->to), t));
    } else {
        value = glm::mix(r->from, r->to, t);
    }
    // Nothing may use `r` after this, since a setter can add tweens and move the records.
    Write(*r, _calls[index], value);
}

void TweenManager::Begin(uint32_t index) {
    // Set before the getter runs, so a SetDelay made from inside it is already ignored.
    _records[index].started = true;
    const glm::vec4 from = Read(_records[index], _calls[index]);
    // Indexed afresh after the getter. If the getter stopped this tween, the write lands in a
    // retired slot that cannot have been reused yet.
    _records[index].from = from;
}

glm::vec4 TweenManager::Read(const Record& r, Calls& calls) const {
    switch (r.channel) {
        case Channel::Value:
            return calls.get();
        case Channel::Position:
            return FromVec3(r.transform->position());
        case Channel::LocalPosition:
            return FromVec3(r.transform->localPosition());
        case Channel::LocalScale:
            return FromVec3(r.transform->localScale());
        case Channel::Rotation:
            return FromQuat(r.transform->rotation());
        case Channel::LocalRotation:
            return FromQuat(r.transform->localRotation());
    }
    return glm::vec4(0.0f);
}

void TweenManager::Write(const Record& r, Calls& calls, glm::vec4 value) {
    Transform* t = r.transform;
    // Axes left out keep what the transform holds now, so another tween may
    // move them meanwhile.
    auto merge = [&](glm::vec3 current) {
        // With axes 0b010, only y is taken from the tween, and x and z stay as they are.
        for (int k = 0; k < 3; ++k) {
            if (r.axes & (1u << k)) current[k] = value[k];
        }
        return current;
    };
    const bool all = r.axes == kAllAxes;
    switch (r.channel) {
        case Channel::Value:
            calls.set(value);  // last: the setter may start or stop tweens
            return;
        case Channel::Position:
            t->SetPosition(all ? glm::vec3(value) : merge(t->position()));
            return;
        case Channel::LocalPosition:
            t->SetLocalPosition(all ? glm::vec3(value) : merge(t->localPosition()));
            return;
        case Channel::LocalScale:
            t->SetLocalScale(all ? glm::vec3(value) : merge(t->localScale()));
            return;
        case Channel::Rotation:
            t->SetRotation(ToQuat(value));
            return;
        case Channel::LocalRotation:
            t->SetLocalRotation(ToQuat(value));
            return;
    }
}

// Callers must hold a BusyScope, as its end is what later frees the slot. The record's other
// fields stay intact, so Finish can still write from it.
void TweenManager::Retire(Record& r, uint32_t index) {
    r.alive = false;
    ++r.generation;  // handles read inactive from here on
    --_active;
    _retired.push_back(index);
}

// Ends a tween at its final value. The record is retired before the write and the callback, so
// code run by either sees the tween as inactive and cannot finish it twice. A tween stopped during
// its delay jumps straight to `to` without its start value being read.
void TweenManager::Finish(uint32_t index) {
    BusyScope busy(*this);
    Record& r = _records[index];
    // A punch that never started is still at rest, which is its end.
    const bool writeEnd = !r.punch || r.started;
    const glm::vec4 end = r.punch ? r.from : r.to;
    Retire(r, index);
    if (writeEnd) Write(r, _calls[index], end);
    // Moved into a local declared after the scope, so whatever it captured is destroyed while
    // slots are still held back.
    std::function<void()> callback = std::move(_calls[index].onComplete);
    _calls[index].onComplete = nullptr;
    if (callback) callback();
}

void TweenManager::Stop(uint32_t index, bool complete) {
    Record& r = _records[index];
    // With the target gone, a completing stop becomes a plain one: no write and no callback.
    if (!complete || (r.guarded && r.guard.expired())) {
        Retire(r, index);
        return;
    }
    Finish(index);
}

void TweenManager::Release() {
    if (_retired.empty()) return;
    BusyScope busy(*this);  // closures destroyed here may stop tweens; those join the list
    // The size is read again on each pass, because destroying closures can retire more tweens.
    for (size_t k = 0; k < _retired.size(); ++k) {
        const uint32_t index = _retired[k];
        // The closures die at the end of the pass, when the slot is already reset. The scope keeps
        // `_busy` above 0, so a tween created by their destructors cannot take a slot from `_free`
        // yet.
        Calls dead = std::move(_calls[index]);
        _calls[index] = Calls{};
        Record& r = _records[index];
        r.guard.reset();  // lets a destroyed object's memory go
        r.transform = nullptr;
        r.key = nullptr;
        _free.push_back(index);
    }
    // Cleared before the scope closes: its destructor calls Release again, which then returns at
    // the empty check.
    _retired.clear();
}

}  // namespace engine
