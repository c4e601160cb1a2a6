/*
 * Follows the swipe stick from press to release: the base jumps to the finger, is pulled along
 * when the finger passes the rim, and goes home on release. Direction is the finger's offset from
 * the base divided by the radius, with y turned upwards and the length limited to 1. Short presses
 * are also sorted into taps and flicks, and reading either result clears it. Distances count in
 * canvas units, so the scaled screens check the conversion from pixels.
 */
#include "game/input/SwipeJoysitck.h"

#include "JoystickTestRig.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace game;
using namespace game::testing;

namespace {

using SwipeJoystickTest = JoystickTest;

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

TEST_F(SwipeJoystickTest, DragInsideTheBaseSteersInProportion) {
    auto* stick = Make<SwipeJoysitck>();
    stick->OnPointerDown(At({300, 700}));
    ExpectVec(base->ScreenCenter(), {300, 700});  // the base comes to the finger
    // 50 to the right with a radius of 100 gives 0.5.
    stick->OnDrag(At({350, 700}));
    ExpectVec(stick->Direction(), {0.5f, 0});
    ExpectVec(knob->anchoredPosition, {50, 0});
    stick->OnDrag(At({300, 640}));  // upwards on the screen steers +y
    ExpectVec(stick->Direction(), {0, 0.6f});
    ExpectVec(knob->anchoredPosition, {0, -60});
    EXPECT_FLOAT_EQ(stick->Vertical(), stick->Direction().y);
}

TEST_F(SwipeJoystickTest, StepBeyondTheRimGivesAUnitVectorAndPullsTheBaseBehindTheFinger) {
    auto* stick = Make<SwipeJoysitck>();
    stick->OnPointerDown(At({360, 800}));
    // The finger is 150 above the base, so the base follows by the 50 beyond the rim, from y 800
    // to 750.
    stick->OnDrag(At({360, 650}));  // 50 beyond the rim
    ExpectVec(stick->Direction(), {0, 1});
    ExpectVec(base->ScreenCenter(), {360, 750});
    ExpectVec(knob->anchoredPosition, {0, -100});
    // Now 110 from the moved base, which is pulled another 10, to 740.
    stick->OnDrag(At({360, 640}));  // on along the rim: full length, not a fraction
    ExpectVec(stick->Direction(), {0, 1});
    ExpectVec(base->ScreenCenter(), {360, 740});
    // Measured from the base at 740, not from the press at 800: 50 / 100 = 0.5.
    stick->OnDrag(At({360, 690}));  // back inside the moved base
    ExpectVec(stick->Direction(), {0, 0.5f});
}

TEST_F(SwipeJoystickTest, PulledBaseStaysInsideTheReferenceArea) {
    struct Case {
        // Anchored values count from the bottom centre (360, 1280). The base centre stays a radius
        // of 100 away from the edges, so on the right x is at most 620 - 360 = 260, and at the top
        // y is 100 - 1280 = -1180.
        glm::vec2 down, drag, anchored, direction;
    } cases[] = {
        {{700, 800}, {900, 800}, {260, -480}, {1, 0}},    // right edge
        {{20, 800}, {-180, 800}, {-260, -480}, {-1, 0}},  // left edge
        {{360, 1250}, {360, 1400}, {0, -100}, {0, -1}},   // bottom
        {{360, 20}, {360, -180}, {0, -1180}, {0, 1}},     // top
    };
    auto* stick = Make<SwipeJoysitck>();
    for (const Case& c : cases) {
        // Packs the press point into one number for failure output: (700, 800) shows as 8000700.
        SCOPED_TRACE(c.down.x + c.down.y * 10000);
        stick->OnPointerDown(At(c.down));
        stick->OnDrag(At(c.drag));
        ExpectVec(base->anchoredPosition, c.anchored);
        ExpectVec(stick->Direction(), c.direction);
        stick->OnPointerUp(At(c.drag));
        Frames(30);
        // The cases share one stick, so both results are read here to clear them before the next
        // press.
        stick->IsTap();
        stick->FastDirection();
    }
}

TEST_F(SwipeJoystickTest, ReleaseStopsAndSendsTheBaseHome) {
    auto* stick = Make<SwipeJoysitck>();
    stick->OnPointerDown(At({200, 500}));
    stick->OnDrag(At({200, 300}));
    Frames(30);
    // Released while the finger is 200 above the press, so the direction, the pulled base and the
    // knob all have something to reset.
    stick->OnPointerUp(At({200, 300}));
    ExpectVec(stick->Direction(), {0, 0});
    ExpectVec(base->anchoredPosition, {0, -230});
    ExpectVec(knob->anchoredPosition, {0, 0});
    EXPECT_TRUE(stick->Visible());
}

// One press: how long it lasts in frames, how far it travels in pixels, and which result is
// expected.
struct PressCase {
    const char* name;
    int frames;
    float travelPixels;  // upwards
    glm::vec2 screen;
    bool tap;
    bool flick;
};

class SwipePressTest : public JoystickTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SwipePressTest, ShortPressesAreTapsOrFlicksOnce) {
    const PressCase c = GetParam();
    // Set before Make, because the stick runs its first frame on this screen size.
    engine::Input::SetScreenSize(c.screen);
    auto* stick = Make<SwipeJoysitck>();
    // Taken as a share of the screen, so that the press starts at the same relative spot on both
    // sizes.
    glm::vec2 start = c.screen * glm::vec2(0.5f, 0.9f);
    glm::vec2 end = start - glm::vec2(0, c.travelPixels);
    stick->OnPointerDown(At(start));
    // The wait sets the length of the press: 6 frames are 0.1 s, 12 are 0.2 s, 18 are 0.3 s and 30
    // are 0.5 s.
    Frames(c.frames);
    stick->OnDrag(At(end));
    stick->OnPointerUp(At(end));
    EXPECT_EQ(stick->IsTap(), c.tap);
    // The first read used the tap up, so game code that asks twice acts on it once.
    EXPECT_FALSE(stick->IsTap());
    ExpectVec(stick->FastDirection(), c.flick ? glm::vec2(0, 1) : glm::vec2(0, 0));
    ExpectVec(stick->FastDirection(), {0, 0});
    ExpectVec(stick->Direction(), {0, 0});
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SwipePressTest,
    ::testing::Values(
        PressCase{"QuickShortIsATap", 6, 20, {720, 1280}, true, false},
        PressCase{"QuickLongIsAFlick", 12, 600, {720, 1280}, false, true},
        PressCase{"SlowLongIsNeither", 30, 600, {720, 1280}, false, false},
        PressCase{"SlowShortIsNeither", 18, 20, {720, 1280}, false, false},
        // Distances count in reference units: 600 px on a screen twice the
        // reference is only 300 units, 1200 px is a flick.
        PressCase{"HalfLengthOnADoubleScreenIsNoFlick", 12, 600, {1440, 2560}, false, false},
        PressCase{"FullLengthOnADoubleScreenIsAFlick", 12, 1200, {1440, 2560}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeJoystickTest, PulledBaseStaysInsideALandscapeWindow) {
    engine::Input::SetScreenSize({1280, 720});
    auto* stick = Make<SwipeJoysitck>();
    const float radius = 100.0f * 1280.0f / 720.0f;  // in pixels: the canvas matches the width
    stick->OnPointerDown(At({640, 300}));
    // The width sets the scale, so a landscape window is only 720 / 1.78 = 405 units high. The
    // limits must come from the window's real height, not from the reference height of 1280.
    stick->OnDrag(At({640, -900}));
    EXPECT_GE(base->ScreenCenter().y - radius, -1e-3f);
    stick->OnDrag(At({3000, 300}));
    EXPECT_LE(base->ScreenCenter().x + radius, 1280.0f + 1e-3f);
    stick->OnDrag(At({640, 3000}));
    EXPECT_LE(base->ScreenCenter().y + radius, 720.0f + 1e-3f);
}

// At 2 px per unit the radius of 100 units covers 200 px. A stick that mixed pixels and units
// would reach the rim at half the drawn distance.
TEST_F(SwipeJoystickTest, RimAndPulledBaseMatchTheDrawingOnAScaledScreen) {
    engine::Input::SetScreenSize({1440, 2560});
    auto* stick = Make<SwipeJoysitck>();
    stick->OnPointerDown(At({720, 1600}));
    stick->OnDrag(At({820, 1600}));  // 100 px = 50 units = half the radius
    ExpectVec(stick->Direction(), {0.5f, 0});
    stick->OnDrag(At({1020, 1600}));  // 300 px = 150 units: beyond the rim
    ExpectVec(stick->Direction(), {1, 0});
    ExpectVec(base->ScreenCenter(), {820, 1600});  // pulled by the 50-unit overshoot, 100 px
}

}  // namespace
