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
//               {"t": 4.0, "up": [360, 900]}, {"t": 5.0, "key": "Escape"}]}
// Times are seconds of game time since start, positions window pixels from the
// top left; down/move/up take an optional "finger". A tap presses in one
// frame and releases in the next, at the screen centre of the first active UI
// object of that name; it waits (and holds back later events) until such an
// object exists.
class ScriptedInput : public ITouchSource {
public:
    struct Event {
        double t = 0;
        enum Kind { Tap, Down, Move, Up, Key } kind = Down;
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

    ScriptedInput(std::vector<Event> events, Locator locator);
    void Poll() override;
    bool finished() const { return _next >= _events.size() && !_tapRelease; }

private:
    std::vector<Event> _events;
    Locator _locator;
    size_t _next = 0;
    std::optional<glm::vec2> _tapRelease;
    double _waitingSince = -1;
    bool _warned = false;
};

}  // namespace engine
