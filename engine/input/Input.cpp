/*
 * Keeps the current frame's touches and keys in an Input service of the current World, which the
 * static functions look up through Current(). BeginFrame has to run before the frame's events: it
 * removes ended touches and ages the rest, and the pointer and key functions then change that
 * state for readers.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {
bool Contains(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

Input* Input::Current() {
    World* world = World::CurrentOrNull();
    return world ? &world->Service<Input>() : nullptr;
}

// Skips ended touches, so a finger that lifts and presses again in one frame gets a second entry
// beside its Ended one. The pointer is good until _touches next grows or shrinks.
Touch* Input::Find(int id) {
    for (auto& t : _touches) {
        if (t.fingerId == id && t.phase != TouchPhase::Ended) return &t;
    }
    return nullptr;
}

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& t = touches();
    // A bad index gives a default Touch, whose phase is Began, so callers should compare with
    // touchCount() first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}

const std::vector<Touch>& Input::touches() {
    static const std::vector<Touch> none;
    const Input* in = Current();
    return in ? in->_touches : none;
}

bool Input::GetKeyDown(std::string_view key) {
    const Input* in = Current();
    return in && Contains(in->_keysDown, key);
}

bool Input::GetKey(std::string_view key) {
    const Input* in = Current();
    return in && Contains(in->_keysHeld, key);
}

glm::vec2 Input::screenSize() {
    const Input* in = Current();
    return in ? in->_screen : Input{}._screen;
}

void Input::SetScreenSize(glm::vec2 size) {
    if (Input* in = Current()) in->_screen = size;
}

void Input::BeginFrame() {
    Input* in = Current();
    if (!in) return;
    auto& t = in->_touches;
    // Ended touches must go before the loop below, which would turn them into Stationary ones that
    // stay.
    t.erase(std::remove_if(t.begin(), t.end(),
                           [](const Touch& x) { return x.phase == TouchPhase::Ended; }),
            t.end());
    for (auto& x : t) {
        x.phase = TouchPhase::Stationary;
        x.deltaPosition = glm::vec2(0.0f);
    }
    in->_keysDown.clear();
}

void Input::PointerDown(int id, glm::vec2 p) {
    Input* in = Current();
    if (!in) return;
    if (Touch* t = in->Find(id)) {
        // A second press of a finger already down just moves it; phase and delta stay.
        t->position = p;
        return;
    }
    in->_touches.push_back({id, p, glm::vec2(0.0f), TouchPhase::Began});
}

void Input::PointerMove(int id, glm::vec2 p) {
    Input* in = Current();
    Touch* t = in ? in->Find(id) : nullptr;
    if (!t) return;
    // Deltas add up within a frame: x going from 10 to 15 to 18 gives 5 + 3 = 8.
    t->deltaPosition += p - t->position;
    t->position = p;
    // Began outlasts moves in the same frame, so readers still see the press.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::PointerUp(int id, glm::vec2 p) {
    Input* in = Current();
    Touch* t = in ? in->Find(id) : nullptr;
    if (!t) return;
    t->deltaPosition += p - t->position;
    t->position = p;
    t->phase = TouchPhase::Ended;
}

void Input::KeyDown(const std::string& key) {
    Input* in = Current();
    if (!in) return;
    in->_keysDown.push_back(key);
    if (!Contains(in->_keysHeld, key)) in->_keysHeld.push_back(key);
}

// Leaves _keysDown alone, so a key pressed and released in one frame still answers GetKeyDown.
void Input::KeyUp(const std::string& key) {
    Input* in = Current();
    if (!in) return;
    auto& k = in->_keysHeld;
    k.erase(std::remove(k.begin(), k.end(), key), k.end());
}

void Input::Reset() {
    Input* in = Current();
    if (!in) return;
    // The assignment below resets every member, so the size is carried across it.
    const glm::vec2 screen = in->_screen;
    *in = Input{};
    in->_screen = screen;
}

}  // namespace engine
