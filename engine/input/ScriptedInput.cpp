/*
 * Turns JSON text into a list of timed events and plays that list into Input. Load reads a file
 * and passes its text to Parse, which stops at the first bad event. Poll then walks the list with
 * _next, the index of the first event not yet done, and relies on the time order Parse has
 * checked. Events that are due go out together, except that a tap ends the poll and holds the
 * timeline until it is released or given up.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {
// Scripted taps use a finger id no real finger has.
constexpr int kTapFinger = 99;

// Highest finger a file may name; it must stay below kTapFinger so that a scripted touch cannot
// share a tap's id.
constexpr int kMaxFinger = 9;

// Checked on the JSON number itself: converting first would turn 1e300 into
// an infinity (or worse) before the check could see it.
bool ReadCoordinate(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // Casting a double outside float's range is undefined, so 1e39 is refused here, float's limit
    // being about 3.4e38.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

// The size is checked before indexing. When y is bad, x may already be written, so use the point
// only on true.
bool ReadPoint(const nlohmann::json& j, glm::vec2& out) {
    return j.is_array() && j.size() == 2 && ReadCoordinate(j[0], out.x) &&
           ReadCoordinate(j[1], out.y);
}

// JSON keeps integers as 64-bit values; narrowing to int first would take
// 2^32 for finger 0.
bool ReadFinger(const nlohmann::json& j, int& out) {
    if (!j.is_number_integer()) return false;  // fractions, texts
    // Each number is compared in the type it is stored in: 2^64 - 1 read as int64_t would come out
    // as -1.
    const bool inRange = j.is_number_unsigned()
                             ? j.get<uint64_t>() <= kMaxFinger
                             : j.get<int64_t>() >= 0 && j.get<int64_t>() <= kMaxFinger;
    if (!inRange) return false;
    out = static_cast<int>(j.get<int64_t>());
    return true;
}
}  // namespace

bool ScriptedInput::Load(const std::filesystem::path& file, std::vector<Event>& out,
                         std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    if (!Parse(s.str(), out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool ScriptedInput::Parse(const std::string& text, std::vector<Event>& out, std::string& error) {
    nlohmann::json j;
    // The parser throws on malformed text; callers get false and a message instead.
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    if (!j.is_object() || !j.contains("events") || !j["events"].is_array()) {
        error = "expected {\"events\": [...]}";
        return false;
    }
    // Cleared only once the outer form is right. A bad event further on leaves the earlier ones in
    // the list, so it is complete only when Parse returns true.
    out.clear();
    double last = 0;
    const auto& events = j["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        std::string where = "event " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("t") || !e["t"].is_number()) {
            error = where + "needs a time \"t\" in seconds";
            return false;
        }
        Event ev;
        ev.t = e["t"].get<double>();
        if (!std::isfinite(ev.t) || ev.t < 0) {
            error = where + "\"t\" must be a time of at least 0";
            return false;
        }
        // Equal times are allowed and keep their file order. A smaller one is refused because Poll
        // stops at the first event not yet due: after 2.0, an event at 1.0 would come a second
        // late.
        if (ev.t < last) {
            error = where + "times must not go backwards";
            return false;
        }
        last = ev.t;
        // Counts the recognised kinds, so both an event with none and one with "tap" and "down"
        // together fail the check below.
        int kinds = 0;
        if (e.contains("tap")) {
            ++kinds;
            if (!e["tap"].is_string() || e["tap"].get<std::string>().empty()) {
                error = where + "\"tap\" needs the name of a UI object";
                return false;
            }
            ev.kind = Event::Tap;
            ev.name = e["tap"].get<std::string>();
        }
        for (auto [key, kind] :
             {std::pair{"down", Event::Down}, {"move", Event::Move}, {"up", Event::Up}}) {
            if (!e.contains(key)) continue;
            ++kinds;
            ev.kind = kind;
            if (!ReadPoint(e[key], ev.position)) {
                error = where + "\"" + key + "\" needs [x, y] in pixels";
                return false;
            }
        }
        for (auto [key, kind] :
             {std::pair{"key", Event::Key}, {"keydown", Event::KeyDown}, {"keyup", Event::KeyUp}}) {
            if (!e.contains(key)) continue;
            ++kinds;
            if (!e[key].is_string() || e[key].get<std::string>().empty()) {
                error = where + "\"" + key + "\" needs a key name";
                return false;
            }
            ev.kind = kind;
            ev.name = e[key].get<std::string>();
        }
        if (kinds != 1) {
            error = where + "needs exactly one of tap, down, move, up, key, keydown, keyup";
            return false;
        }
        // Without "finger" the default 0 stays. A bad value is refused on taps and keys too,
        // though Poll does not use it there.
        if (e.contains("finger") && !ReadFinger(e["finger"], ev.finger)) {
            error = where + "\"finger\" must be 0 to " + std::to_string(kMaxFinger);
            return false;
        }
        out.push_back(ev);
    }
    return true;
}

ScriptedInput::ScriptedInput(std::vector<Event> events, Locator locator, Failure failure)
    : _events(std::move(events)), _locator(std::move(locator)), _failure(std::move(failure)) {}

void ScriptedInput::Poll() {
    // The release comes one poll after the press, before any new event. With a tap and a key both
    // due at 1.0, the first poll presses, the second releases and the third sends the key.
    if (_tapRelease) {
        Input::PointerUp(kTapFinger, *_tapRelease);
        _tapRelease.reset();
        return;  // a tap owns its two frames
    }
    // Timelines written with a few decimals still land in their own frame.
    const double now = Time::time() + 1e-6;
    while (_next < _events.size() && _events[_next].t <= now) {
        const Event& e = _events[_next];
        switch (e.kind) {
            case Event::Tap: {
                // Without a locator a tap behaves as if its object were not found.
                std::optional<glm::vec2> at = _locator ? _locator(e.name) : std::nullopt;
                if (!at) {
                    // The wait runs from the first failed lookup, not from the event's own time.
                    // First tried at 3.0, a tap warns once after 8.0 and gives up after 13.0.
                    if (_waitingSince < 0) _waitingSince = now;
                    if (!_warned && now - _waitingSince > kTapWait / 2) {
                        Log::Warning("scripted tap: still no active UI object named ", e.name);
                        _warned = true;
                    }
                    // Returning without advancing _next makes the next poll try this tap again.
                    if (now - _waitingSince <= kTapWait) return;
                    // Waiting on would hold back every later event for good.
                    const std::string message = "scripted input: event " + std::to_string(_next) +
                                                ": no active UI object named " + e.name +
                                                " appeared within " +
                                                std::to_string(static_cast<int>(kTapWait)) + " s";
                    // Cleared so that a later tap starts a full wait of its own.
                    _waitingSince = -1;
                    _warned = false;
                    ++_next;
                    if (_failure) {
                        _failure(message);
                        // Moving past the end drops the remaining events, and finished() becomes
                        // true. Without a handler only this tap is lost, and the rest go on from
                        // the next poll.
                        _next = _events.size();
                    } else {
                        Log::Error(message, "; skipped");
                    }
                    return;
                }
                _waitingSince = -1;
                _warned = false;
                Input::PointerDown(kTapFinger, *at);
                // The pressed point is kept, so the release lands there even if the object moves
                // in between.
                _tapRelease = *at;
                ++_next;
                return;
            }
            case Event::Down:
                Input::PointerDown(e.finger, e.position);
                break;
            case Event::Move:
                Input::PointerMove(e.finger, e.position);
                break;
            case Event::Up:
                Input::PointerUp(e.finger, e.position);
                break;
            case Event::Key:
                // The name leaves the held keys at once but stays among the pressed ones until
                // BeginFrame: after "Escape" here, GetKeyDown is true and GetKey false.
                Input::KeyDown(e.name);
                Input::KeyUp(e.name);
                break;
            case Event::KeyDown:
                Input::KeyDown(e.name);
                break;
            case Event::KeyUp:
                Input::KeyUp(e.name);
                break;
        }
        ++_next;
    }
}

}  // namespace engine
