/*
 * Plays a timed finger drag through the whole input path, from a scripted source through the
 * InputSystem and UISystem to the joystick built from the System/JoystickCanvas template. The
 * stick is read after each world step and must point straight up during the drag and be zero after
 * release.
 */
#include "game/input/BaseJoystick.h"
#include "game/input/SwipeJoysitck.h"

#include "InputTestSupport.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Templates.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

// Down on the play area, two seconds moving straight up the screen, then up.
std::vector<engine::ScriptedInput::Event> UpwardDrag(glm::vec2 start, float pixels) {
    using E = engine::ScriptedInput::Event;
    std::vector<E> events;
    events.push_back({0.1, E::Down, start, 0, {}});
    const int steps = 40;
    for (int i = 1; i <= steps; ++i) {
        float k = static_cast<float>(i) / steps;
        // Screen y grows downwards, so moving up subtracts. Moves come 0.05 s apart: i = 20 gives
        // k = 0.5, time 1.1 and half the distance.
        events.push_back({0.1 + 2.0 * k, E::Move, start - glm::vec2(0, pixels * k), 0, {}});
    }
    events.push_back({2.2, E::Up, start - glm::vec2(0, pixels), 0, {}});
    return events;
}

TEST(JoystickCanvasTest, ScriptedUpwardDragSteersStraightUpAndStopsOnRelease) {
    UseRepositoryAssets();
    engine::Input::SetScreenSize({720, 1280});
    engine::World world;
    auto& input = engine::InputSystem::Install(world);
    engine::UISystem::Install(world);
    engine::Object* canvas = engine::Templates::Instantiate("System/JoystickCanvas");
    ASSERT_NE(canvas, nullptr);
    auto* stick = canvas->GetComponentInChildren<BaseJoystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_NE(dynamic_cast<SwipeJoysitck*>(stick), nullptr);

    auto source = std::make_shared<engine::ScriptedInput>(UpwardDrag({360, 1000}, 700), nullptr);
    input.AddSource(source);
    int steeringFrames = 0;
    bool released = false;
    // 180 frames are 3 s, which leaves room after the release at 2.2 s.
    for (int frame = 0; frame < 180; ++frame) {
        world.Step(1.0 / 60);
        double t = engine::Time::time();
        glm::vec2 d = stick->Direction();
        // Past a third of the way the finger is well beyond the rim.
        if (t > 0.8 && t < 2.18) {
            EXPECT_NEAR(glm::length(d), 1.0f, 1e-4) << "at " << t;
            EXPECT_NEAR(d.x, 0.0f, 1e-4) << "at " << t;
            EXPECT_GT(d.y, 0.99f) << "at " << t;
            ++steeringFrames;
        }
        // The times from 2.18 to 2.22 go unchecked, since the release may land on either side of a
        // frame there.
        if (t > 2.22) {
            EXPECT_EQ(d, glm::vec2(0.0f)) << "at " << t;
            released = true;
        }
    }
    // The window of 1.38 s holds about 82 frames; without this count the test would pass even if
    // no frame had reached the checks.
    EXPECT_GT(steeringFrames, 60);
    EXPECT_TRUE(released);
    EXPECT_TRUE(source->finished());
}

}  // namespace
