/*
 * Builds a canvas, touch area, base and knob in code, so that joystick tests need no template
 * assets. Make creates the stick on the touch area, hands it the graphics and runs one frame
 * before returning it; the test then feeds it events from At and passes time with Frames. A test
 * that wants another screen size sets it before calling Make.
 */
#pragma once

#include "game/input/BaseJoystick.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace game::testing {

// A full-screen touch area on a 720 x 1280 canvas with a base of width 200
// (radius 100) resting 230 units above the bottom centre, i.e. at window
// pixel (360, 1050) on a reference-sized screen.
class JoystickTest : public ::testing::Test {
protected:
    static constexpr glm::vec2 REST{360, 1050};

    void SetUp() override {
        engine::Input::SetScreenSize({720, 1280});
        engine::InputSystem::Install(world);
    }

    template <class T>
    T* Make(JoystickMode mode = JoystickMode::AllAxis) {
        engine::Object* canvasObj = world.CreateObject("JoystickCanvas");
        auto* canvas = canvasObj->AddComponent<engine::Canvas>();
        // The scale follows the width only: a screen 1440 px wide shows 2 px per canvas unit,
        // whatever its height.
        canvas->match = 0.0f;
        engine::Object* area = world.CreateObject("JoystickArea", &canvasObj->transform());
        area->SetActive(false);  // wired first, then woken like a loaded template
        area->AddComponent<engine::RectTransform>()->Stretch();
        area->AddComponent<engine::UIImage>();
        engine::Object* baseObj = world.CreateObject("Background", &area->transform());
        // base and knob are overwritten by each Make call, so they belong to the stick made last.
        base = baseObj->AddComponent<engine::RectTransform>();
        // Anchored to the bottom centre with y pointing down, so a negative y lifts the base.
        base->anchorMin = base->anchorMax = glm::vec2(0.5f, 1.0f);
        base->anchoredPosition = {0, -230};
        base->sizeDelta = {200, 200};
        engine::Object* knobObj = world.CreateObject("Handle", &baseObj->transform());
        knob = knobObj->AddComponent<engine::RectTransform>();
        knob->sizeDelta = {80, 80};
        T* stick = area->AddComponent<T>();
        stick->SetGraphics(base, knob);
        stick->SetJoystickMode(mode);
        area->SetActive(true);
        world.Step(FRAME_TIME);
        return stick;
    }
    // Finger 0, with the same point in both position slots.
    static engine::PointerEvent At(glm::vec2 p) { return {0, p, p, {}}; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(FRAME_TIME);
    }

    static constexpr double FRAME_TIME = 1.0 / 60.0;
    // Holds the objects that base and knob point into, so those pointers are good only as long as
    // the world keeps them.
    engine::World world;
    engine::RectTransform* base = nullptr;
    engine::RectTransform* knob = nullptr;
};

}  // namespace game::testing
