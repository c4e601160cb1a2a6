/*
 * Queues made-up finger and key events on the current InputSystem and builds plain image panels
 * for the input tests. Queueing only stores an event, so a test installs an InputSystem first,
 * queues, steps the world and then looks at the result.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>

namespace game::testing {

using Kind = engine::InputSystem::QueuedEvent::Kind;

// Pointer and key events for the next frame's input phase.
inline void Down(int finger, glm::vec2 p) {
    engine::InputSystem::Current()->Queue({Kind::Down, finger, p, {}});
}
inline void Move(int finger, glm::vec2 p) {
    engine::InputSystem::Current()->Queue({Kind::Move, finger, p, {}});
}
inline void Up(int finger, glm::vec2 p) {
    engine::InputSystem::Current()->Queue({Kind::Up, finger, p, {}});
}
inline void KeyDown(const std::string& key) {
    engine::InputSystem::Current()->Queue({Kind::KeyDown, 0, {}, key});
}
inline void KeyUp(const std::string& key) {
    engine::InputSystem::Current()->Queue({Kind::KeyUp, 0, {}, key});
}

inline constexpr double FRAME = 1.0 / 60.0;

// A rectangle with an image, centred on a canvas point (top-left origin).
inline engine::Object* Panel(engine::World& world, engine::Object* parent, glm::vec2 center,
                             glm::vec2 size) {
    engine::Object* o = world.CreateObject("Panel", &parent->transform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    // With both anchors at the parent's top-left corner, anchoredPosition is the centre measured
    // from that corner, not from the parent's middle.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->anchoredPosition = center;
    rt->sizeDelta = size;
    o->AddComponent<engine::UIImage>();
    return o;
}

inline void UseRepositoryAssets() {
    // Three levels above tests/game/input is the repository root, so moving this header to another
    // depth means changing the number of "..".
    engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "../../../assets");
}

}  // namespace game::testing
