#pragma once

#include "engine/input/ITouchSource.h"

#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A timeline of touches and keys read from a file:
//   {"events": [{"t": 1.0, "tap": "AcceptButton"},
//               {"t": 2.0, "down": [360, 1100]}, {"t": 2.1, "move": [360, 900]},
//               {"t": 4.0, "up": [360, 900]}, {"t": 5.0, "key": "Escape"},
//               {"t": 6.0, "keydown": "W"}, {"t": 7.5, "keyup": "W"}]}
// Times are seconds of game time since start, positions window pixels from the
// top left; down/move/up take an optional "finger". "key" presses and releases
// in one frame; "keydown"/"keyup" hold a key between them. A tap presses in one
// frame and releases in the next, at the screen centre of the first active UI
// object of that name; it waits (and holds back later events) until such an
// object exists, and fails the run when none appears within the tap wait.
class ScriptedInput : public ITouchSource {
public:
    struct Event {
        double t = 0;
        enum Kind { Tap, Down, Move, Up, Key, KeyDown, KeyUp } kind = Down;
        glm::vec2 position{0.0f};
        int finger = 0;
        std::string name;  // tap target or key
    };

    // Finds the screen centre of a named, active UI object.
    using Locator = std::function<std::optional<glm::vec2>(const std::string& name)>;

    // Reads and checks the file; a malformed file or event gives a message
    // naming the event's index.
    static bool Load(const std::filesystem::path& file, std::vector<Event>& out,
                     std::string& error);
    static bool Parse(const std::string& text, std::vector<Event>& out, std::string& error);

    // Told why the timeline cannot go on (a tap whose object never appeared);
    // without one the event is logged and skipped.
    using Failure = std::function<void(const std::string& message)>;

    // Seconds of game time a tap waits for its object.
    static constexpr double kTapWait = 10.0;

    ScriptedInput(std::vector<Event> events, Locator locator, Failure failure = nullptr);
    void Poll() override;
    bool finished() const { return _next >= _events.size() && !_tapRelease; }

private:
    std::vector<Event> _events;
    Locator _locator;
    Failure _failure;
    size_t _next = 0;
    std::optional<glm::vec2> _tapRelease;
    double _waitingSince = -1;
    bool _warned = false;
};

}  // namespace engine
