/*
 * Runs one set of rules against four joystick kinds, then checks what is special to the floating,
 * fixed and variable ones. Pointer events are handed straight to the stick, so their effect is
 * read at once, while keys go through the InputSystem and need a frame to arrive. Distances are
 * easy to follow because the base has a radius of 100 and the screen has the reference size.
 */
#include "game/input/FixedJoystick.h"
#include "game/input/FloatingJoystick.h"
#include "game/input/SwipeJoysitck.h"
#include "game/input/VariableJoystick.h"

#include "InputTestSupport.h"
#include "JoystickTestRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

using namespace game;
using namespace game::testing;

namespace {

// The tolerance absorbs float rounding from normalising and from converting between screen and
// canvas.
void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

enum class KindId { Swipe, Fixed, Floating, Variable };

struct KindCase {
    const char* name;
    KindId kind;
};

// Combines the joystick rig with a KindCase parameter, so that a test body is written once and
// MakeKind picks the concrete type.
class JoystickKindTest : public JoystickTest, public ::testing::WithParamInterface<KindCase> {
protected:
    BaseJoystick* MakeKind(JoystickMode mode = JoystickMode::AllAxis) {
        switch (GetParam().kind) {
            case KindId::Swipe:
                return Make<SwipeJoysitck>(mode);
            case KindId::Fixed:
                return Make<FixedJoystick>(mode);
            case KindId::Variable:
                return Make<VariableJoystick>(mode);
            case KindId::Floating: {
                auto* s = Make<FloatingJoystick>(mode);
                // A floating stick ignores pointers until SetCamera has been called. Passing null
                // is enough to make it ready.
                s->SetCamera(nullptr);
                return s;
            }
        }
        return nullptr;
    }
};

TEST_P(JoystickKindTest, AxisLockZeroesTheOtherComponent) {
    // Each pass builds another stick in the same world, and the release at the end of the pass
    // leaves no finger held on the earlier one.
    for (JoystickMode mode : {JoystickMode::Horizontal, JoystickMode::Vertical}) {
        auto* stick = MakeKind(mode);
        stick->OnPointerDown(At(REST));
        // Both components would be non-zero without the lock, so a zero can only come from the
        // mode. The pointer's -60 in y becomes a positive Direction y.
        stick->OnDrag(At(REST + glm::vec2(60, -60)));  // right and up
        glm::vec2 d = stick->Direction();
        if (mode == JoystickMode::Horizontal) {
            EXPECT_EQ(d.y, 0.0f);
            EXPECT_GT(d.x, 0.0f);
        } else {
            EXPECT_EQ(d.x, 0.0f);
            EXPECT_GT(d.y, 0.0f);
        }
        stick->OnPointerUp(At(REST));
    }
}

TEST_P(JoystickKindTest, ReleaseAlwaysStopsAtOnce) {
    auto* stick = MakeKind();
    stick->OnPointerDown(At(REST));
    // 300 units is three times the radius, so the direction is cut to length 1.
    stick->OnDrag(At(REST + glm::vec2(0, -300)));
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-4);
    stick->OnPointerUp(At(REST + glm::vec2(0, -300)));
    ExpectVec(stick->Direction(), {0, 0});
    ExpectVec(knob->anchoredPosition, {0, 0});
    EXPECT_TRUE(stick->Visible());
}

TEST_P(JoystickKindTest, KeysSteerWhileNoFingerHoldsTheStick) {
    auto* stick = MakeKind();
    KeyDown("W");
    KeyDown("D");
    Frames(1);
    // Two keys together give a normalised diagonal, about (0.71, 0.71), so that diagonal steering
    // is no faster than straight steering.
    ExpectVec(stick->Direction(), glm::normalize(glm::vec2(1, 1)));
    KeyUp("W");
    KeyUp("D");
    KeyDown("Left");
    Frames(1);
    ExpectVec(stick->Direction(), {-1, 0});
    // Keys move the knob as well, here by the full radius of 100 to the left.
    ExpectVec(knob->anchoredPosition, {-100, 0});
    KeyUp("Left");
    Frames(1);
    ExpectVec(stick->Direction(), {0, 0});

    KeyDown("Down");
    Frames(1);
    stick->OnPointerDown(At(REST));  // the finger takes over; the key value goes
    Frames(1);
    // "Down" is still held here. The zero shows that the finger wins, because it rests exactly on
    // the base centre.
    ExpectVec(stick->Direction(), {0, 0});
    stick->OnDrag(At(REST + glm::vec2(300, 0)));
    Frames(1);
    ExpectVec(stick->Direction(), {1, 0});
    stick->OnPointerUp(At(REST));
    Frames(1);
    ExpectVec(stick->Direction(), {0, -1});  // the key still held steers again
}

INSTANTIATE_TEST_SUITE_P(Kinds, JoystickKindTest,
                         ::testing::Values(KindCase{"Swipe", KindId::Swipe},
                                           KindCase{"Fixed", KindId::Fixed},
                                           KindCase{"Floating", KindId::Floating},
                                           KindCase{"Variable", KindId::Variable}),
                         [](const auto& info) { return std::string(info.param.name); });

using FloatingJoystickTest = JoystickTest;

// Before SetCamera a press neither moves the base nor raises OnTouch. Afterwards the base jumps to
// the finger and the direction is always normalised while dragging.
TEST_F(FloatingJoystickTest, IgnoresPointerEventsUntilItHasACamera) {
    auto* stick = Make<FloatingJoystick>();
    int touches = 0;
    stick->OnTouch.Add(this, [&] { ++touches; });
    stick->OnPointerDown(At({200, 400}));
    stick->OnDrag(At({200, 200}));
    ExpectVec(stick->Direction(), {0, 0});
    ExpectVec(base->anchoredPosition, {0, -230});
    EXPECT_EQ(touches, 0);
    EXPECT_FALSE(stick->ready());

    stick->SetCamera(nullptr);
    stick->OnPointerDown(At({200, 400}));
    EXPECT_EQ(touches, 1);
    ExpectVec(base->ScreenCenter(), {200, 400});
    stick->OnDrag(At({210, 395}));  // direction only: a short drag is full length
    ExpectVec(stick->Direction(), glm::normalize(glm::vec2(10, 5)));
    // The knob uses canvas coordinates with y downwards, so its y has the opposite sign to
    // Direction. A drag of about 11 px still puts it on the rim at 100.
    ExpectVec(knob->anchoredPosition, glm::normalize(glm::vec2(10, -5)) * 100.0f);
    stick->OnPointerUp(At({210, 395}));
    ExpectVec(stick->Direction(), {0, 0});
    ExpectVec(base->anchoredPosition, {0, -230});
}

using FixedJoystickTest = JoystickTest;

TEST_F(FixedJoystickTest, MeasuresFromTheStillBaseAndRecordsFlicksButNoTaps) {
    auto* stick = Make<FixedJoystick>();
    int touches = 0;
    stick->OnTouch.Add(this, [&] { ++touches; });
    stick->OnPointerDown(At(REST + glm::vec2(40, 0)));
    EXPECT_EQ(touches, 1);
    // The press is 40 right of the centre of a base with radius 100, which gives 40 / 100 = 0.4.
    ExpectVec(stick->Direction(), {0.4f, 0});  // steers at once, before any move
    stick->OnDrag(At(REST + glm::vec2(0, -250)));
    ExpectVec(stick->Direction(), {0, 1});
    ExpectVec(base->ScreenCenter(), REST);
    stick->OnDrag(At(REST + glm::vec2(0, -600)));
    stick->OnPointerUp(At(REST + glm::vec2(0, -600)));
    // The flick is measured from the press point, not from the base: (400, 1050) to (360, 450) is
    // (-40, -600), and y is flipped.
    ExpectVec(stick->FastDirection(), glm::normalize(glm::vec2(-40, 600)));
    stick->OnPointerDown(At(REST));
    stick->OnPointerUp(At(REST));
    // A press and release on one spot would be the plainest tap, yet this kind reports none.
    EXPECT_FALSE(stick->IsTap());
}

using VariableJoystickTest = JoystickTest;

// ChangeFixed switches one stick between two behaviours: with false the base follows the press and
// returns on release, with true it stays at REST.
TEST_F(VariableJoystickTest, FloatingBaseComesToTheFingerAndGoesBackFixedStaysPut) {
    auto* stick = Make<VariableJoystick>();
    EXPECT_TRUE(stick->IsFixed());
    stick->ChangeFixed(false);
    stick->OnPointerDown(At({150, 500}));
    ExpectVec(base->ScreenCenter(), {150, 500});
    stick->OnDrag(At({150, 450}));
    ExpectVec(stick->Direction(), {0, 0.5f});
    stick->OnPointerUp(At({150, 450}));
    ExpectVec(base->ScreenCenter(), REST);

    stick->ChangeFixed(true);
    stick->OnPointerDown(At({150, 500}));
    ExpectVec(base->ScreenCenter(), REST);
    // The finger is 210 left of and 550 above the resting base, far past the rim, so the press
    // alone steers at full length.
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-4);
    stick->OnPointerUp(At({150, 500}));
}

}  // namespace
