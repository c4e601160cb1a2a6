#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

namespace {
struct State {
    std::vector<Touch> touches;
    std::vector<std::string> keysDown;  // pressed this frame
    std::vector<std::string> keysHeld;
    glm::vec2 screen{720.0f, 1280.0f};
};
State& S() {
    static State s;
    return s;
}
Touch* Find(int id) {
    for (auto& t : S().touches) {
        if (t.fingerId == id && t.phase != TouchPhase::Ended) return &t;
    }
    return nullptr;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetKeyDown(std::string_view key) {
    auto& k = S().keysDown;
    return std::find(k.begin(), k.end(), key) != k.end();
}
bool Input::GetKey(std::string_view key) {
    auto& k = S().keysHeld;
    return std::find(k.begin(), k.end(), key) != k.end();
}

glm::vec2 Input::screenSize() { return S().screen; }
void Input::SetScreenSize(glm::vec2 size) { S().screen = size; }

void Input::BeginFrame() {
    auto& t = S().touches;
    t.erase(std::remove_if(t.begin(), t.end(), [](const Touch& x) { return x.phase == TouchPhase::Ended; }), t.end());
    for (auto& x : t) {
        x.phase = TouchPhase::Stationary;
        x.deltaPosition = glm::vec2(0.0f);
    }
    S().keysDown.clear();
}

void Input::PointerDown(int id, glm::vec2 p) {
    if (Touch* t = Find(id)) {
        t->position = p;
        return;
    }
    S().touches.push_back({id, p, glm::vec2(0.0f), TouchPhase::Began});
}

void Input::PointerMove(int id, glm::vec2 p) {
    Touch* t = Find(id);
    if (!t) return;
    t->deltaPosition += p - t->position;
    t->position = p;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::PointerUp(int id, glm::vec2 p) {
    Touch* t = Find(id);
    if (!t) return;
    t->deltaPosition += p - t->position;
    t->position = p;
    t->phase = TouchPhase::Ended;
}

void Input::KeyDown(const std::string& key) {
    S().keysDown.push_back(key);
    if (!GetKey(key)) S().keysHeld.push_back(key);
}

void Input::KeyUp(const std::string& key) {
    auto& k = S().keysHeld;
    k.erase(std::remove(k.begin(), k.end(), key), k.end());
}

void Input::Reset() {
    glm::vec2 screen = S().screen;
    S() = State{};
    S().screen = screen;
}

}  // namespace engine
