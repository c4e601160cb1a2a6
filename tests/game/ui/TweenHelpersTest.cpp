/*
 * Checks the tween helpers that show, hide, recolour, fill and move objects, by starting a tween
 * and stepping the world a counted number of frames of 1/60 s. A duration therefore turns into
 * frames, 0.3 s being 18, and the checks fall before, at or after its end. Tweens::Kill returns
 * how many tweens it found for a target, which shows whether a helper attaches its tween to that
 * object. With true as second argument it also jumps the tween to its end value.
 */
#include "game/utils/TweenHelpers.h"
#include "game/utils/UIProgressBar.h"

#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/epsilon.hpp>

namespace game::testing {
namespace {

class TweenHelpersTest : public ::testing::Test {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(FRAME);
    }
    engine::Object* NewObject(const char* name = "o") { return world.CreateObject(name); }

    engine::World world;
};

TEST_F(TweenHelpersTest, ShowingAnInactiveObjectMakesItVisibleAtScaleZeroAndGrowsIt) {
    engine::Object* obj = NewObject();
    obj->SetActive(false);
    int done = 0;
    TweenExtensions::DoShowFancy(*obj, 0.3f, [&] { ++done; });
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(0.0f));
    // Nine of the 18 frames leave the scale part way. The next nine finish the growth and start
    // the punch, which moves the scale off one and brings it back within the 15 frames that
    // follow.
    Step(9);
    const float half = obj->transform().localScale().x;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    EXPECT_EQ(done, 0);
    Step(9);
    // The callback runs as the punch starts, not after it.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(1.0f));
    Step(5);
    EXPECT_NE(obj->transform().localScale(), glm::vec3(1.0f));
    Step(10);
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenHelpersTest, ShowingAgainWhileAShowRunsRestartsFromZero) {
    engine::Object* obj = NewObject();
    int first = 0;
    int second = 0;
    TweenExtensions::DoShowFancy(*obj, 0.3f, [&] { ++first; });
    // Twelve of 18 frames, so the first show is cut off before its end. Its callback must then
    // never run, which is why first stays at zero.
    Step(12);
    TweenExtensions::DoShowFancy(*obj, 0.3f, [&] { ++second; });
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(0.0f));
    Step(1);
    EXPECT_LT(obj->transform().localScale().x, 0.1f);
    // Together with the frame above this is 41 frames, enough for the growth and the punch after
    // it.
    Step(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(TweenHelpersTest, HidingCallsBackAfterDeactivatingAndResettingTheScale) {
    engine::Object* obj = NewObject();
    // Both variables start with values the checks reject, so a callback that never ran would fail
    // the test too.
    bool activeAtCallback = true;
    glm::vec3 scaleAtCallback(0.0f);
    TweenExtensions::DoHideFancy(obj->transform(), 0.2f, [&] {
        activeAtCallback = obj->activeSelf();
        scaleAtCallback = obj->transform().localScale();
    });
    Step(6);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_LT(obj->transform().localScale().x, 1.0f);
    Step(6);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_FALSE(activeAtCallback);
    EXPECT_EQ(scaleAtCallback, glm::vec3(1.0f));
}

TEST_F(TweenHelpersTest, AnAbsentCallbackIsSkipped) {
    engine::Object* obj = NewObject();
    TweenExtensions::DoShowFancy(*obj, 0.1f);
    Step(30);
    TweenExtensions::DoHideFancy(*obj, 0.1f);
    Step(30);
    EXPECT_FALSE(obj->activeSelf());
}

TEST_F(TweenHelpersTest, ShowAndHideAreNotStoppedByTheObjectsTweens) {
    engine::Object* obj = NewObject();
    TweenExtensions::DoHideFancy(*obj, 0.1f);
    // Zero means the hide is not registered under the transform. Killing the object's own tweens
    // therefore cannot leave it half hidden.
    EXPECT_EQ(engine::Tweens::Kill(obj->transform()), 0);
    Step(10);
    EXPECT_FALSE(obj->activeSelf());
}

TEST_F(TweenHelpersTest, ShowingDuringAHideKeepsTheObjectShown) {
    engine::Object* obj = NewObject();
    TweenExtensions::DoHideFancy(*obj, 0.2f);
    // Three of the hide's 12 frames. Were the hide still running, its end would deactivate the
    // object during the 60 frames below.
    Step(3);
    TweenExtensions::DoShowFancy(*obj, 0.2f);
    Step(60);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(TweenHelpersTest, ScaleDestroyShrinksThenDestroys) {
    engine::Object* obj = NewObject();
    // The reference turns false once the object is destroyed, so it can be tested when obj may no
    // longer be used.
    engine::Ref<engine::Object> ref = obj->ref();
    TweenExtensions::DoScaleDestroy(obj->transform(), 0.1f);
    // The shrink lasts six frames: three stop half way, and four more pass the end.
    Step(3);
    ASSERT_TRUE(ref);
    EXPECT_LT(obj->transform().localScale().x, 1.0f);
    Step(4);
    EXPECT_FALSE(ref);
}

TEST_F(TweenHelpersTest, ProgressTargetsOutsideTheRangeLeaveTheBarAtItsEnds) {
    auto* bar = NewObject()->AddComponent<UIProgressBar>();
    // Each pair is a requested target and the progress expected after it. The cases share one bar,
    // so each tween starts where the last ended: at 1, then 0. Twenty frames outlast the 15 of a
    // tween.
    const float cases[][2] = {{1.7f, 1.0f}, {-0.5f, 0.0f}, {0.4f, 0.4f}};
    for (const auto& c : cases) {
        TweenExtensions::DoSetProgress(*bar, c[0], 0.25f);
        Step(20);
        EXPECT_FLOAT_EQ(bar->Progress(), c[1]);
    }
}

TEST_F(TweenHelpersTest, ProgressTweensAreNotAttachedToTheBar) {
    auto* bar = NewObject()->AddComponent<UIProgressBar>();
    engine::TweenHandle tween = TweenExtensions::DoSetProgress(*bar, 1.0f, 0.25f);
    // Unlike the colour tweens of a graphic, this one survives a kill aimed at its component and
    // can be stopped only through other means, such as its handle.
    EXPECT_EQ(engine::Tweens::Kill(*bar), 0);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenHelpersTest, AlphaOfAGroupAndOfAGraphicKeepingItsColour) {
    engine::Object* obj = NewObject();
    auto* group = obj->AddComponent<engine::CanvasGroup>();
    auto* image = obj->AddComponent<engine::UIImage>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    TweenExtensions::DoSetAlpha(*group, 0.0f, 0.15f);
    TweenExtensions::DoSetAlpha(*image, 0.25f, 0.15f).SetEase(engine::Ease::Linear);
    // Both tweens last nine frames, so ten finish them. In the image only the fourth component may
    // change.
    Step(10);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST_F(TweenHelpersTest, ColourOfAGraphicIsAttachedToIt) {
    auto* image = NewObject()->AddComponent<engine::UIImage>();
    TweenExtensions::DoSetColor(*image, glm::vec4(1, 0, 0, 1), 0.2f);
    // No frame has run, so the final colour comes entirely from completing the tween.
    EXPECT_EQ(engine::Tweens::Kill(*image, true), 1);
    EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(TweenHelpersTest, MaterialTweensStartAtOnceAndContinueFromTheirLastWrite) {
    auto material = std::make_shared<engine::Material>();
    const int32_t tint = engine::Material::PropertyId("_Tint");
    const int32_t glow = engine::Material::PropertyId("_Glow");
    TweenExtensions::DoSetColor(material, tint, {0, 0, 0, 1}, {1, 1, 1, 1}, 0.2f)
        .SetEase(engine::Ease::Linear);
    TweenExtensions::DoSetFloat(material, glow, 2.0f, 4.0f, 0.2f).SetEase(engine::Ease::Linear);
    // The start values are written by the call itself, before any step.
    EXPECT_EQ(material->GetColor(tint), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(material->GetFloat(glow), 2.0f);
    // Someone else writing the property does not move the tween's start.
    material->SetFloat(glow, 100.0f);
    // Half of the 12 frames: linear from 2 to 4 gives 3, and from black to white gives 0.5. A
    // tween that read its start again would be near 52 instead.
    Step(6);
    EXPECT_NEAR(material->GetFloat(glow), 3.0f, 0.01f);
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(material->GetColor(tint), glm::vec4(0.5f, 0.5f, 0.5f, 1), 0.01f)));
    EXPECT_EQ(engine::Tweens::Kill(material.get()), 2);
}

TEST_F(TweenHelpersTest, ARenderersMaterialTweenEndsWithTheRenderer) {
    engine::Object* obj = NewObject();
    auto* renderer = obj->AddComponent<engine::MeshRenderer>();
    const int32_t glow = engine::Material::PropertyId("_Glow");
    engine::TweenHandle tween = TweenExtensions::DoSetFloat(*renderer, glow, 0.0f, 1.0f, 1.0f);
    // The fallback of -1 shows that the starting 0 was really written to the renderer's own
    // material.
    EXPECT_EQ(renderer->OwnMaterial().GetFloat(glow, -1), 0.0f);
    engine::Object::Destroy(obj);
    // The tween lasts a second, so after two frames only the loss of the renderer can have ended
    // it.
    Step(2);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenHelpersTest, AnchoredMoveSnapsToWholeUnitsAndIsAttachedToTheRectangle) {
    auto* rect = NewObject()->AddComponent<engine::RectTransform>();
    // Without snapping, 133 units over 30 frames would be about 4.43 a frame and leave fractions.
    TweenExtensions::DoAnchoredMove(*rect, {0, -133}, 0.5f, true).SetEase(engine::Ease::Linear);
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_EQ(rect->anchoredPosition.y, std::round(rect->anchoredPosition.y));
    }
    EXPECT_LT(rect->anchoredPosition.y, 0.0f);
    EXPECT_EQ(engine::Tweens::Kill(*rect, true), 1);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, -133));
}

TEST_F(TweenHelpersTest, ABezierMoveThroughTheMidpointGoesAlongTheStraightLine) {
    engine::Object* obj = NewObject();
    obj->transform().SetPosition({0, 0, 0});
    const glm::vec3 end(10, 4, -6);
    // With the middle point at half of end and the start at zero, the curve 2(1-t)t * end/2 + t *
    // t * end reduces to t * end, a straight line.
    TweenExtensions::DoBezierMove(obj->transform(), end * 0.5f, end, 0.5f);
    for (int i = 0; i < 30; ++i) {
        Step();
        const glm::vec3 p = obj->transform().position();
        // Projects the position onto the line, so the length below is the sideways distance alone,
        // however far the eased move has come. For (5, 2, -3) the factor is 76 / 152 = 0.5.
        const glm::vec3 onLine = end * (glm::dot(p, end) / glm::dot(end, end));
        EXPECT_LT(glm::length(p - onLine), 1e-4f);
    }
    EXPECT_EQ(obj->transform().position(), end);
}

TEST_F(TweenHelpersTest, ABezierMoveBendsTowardsItsMiddlePointAndIsAttachedToTheTransform) {
    engine::Object* obj = NewObject();
    obj->transform().SetPosition({0, 0, 0});
    TweenExtensions::DoBezierMove(obj->transform(), {0, 10, 0}, {10, 0, 0}, 1.0f)
        .SetEase(engine::Ease::Linear);
    // Half of the 60 frames. The inner points are (0, 5, 0) and (5, 5, 0), and their middle is
    // (2.5, 5, 0).
    Step(30);
    // Half way along the curve: lerp(lerp(S, M, .5), lerp(M, E, .5), .5).
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(obj->transform().position(), glm::vec3(2.5f, 5, 0), 0.01f)));
    EXPECT_EQ(engine::Tweens::Kill(obj->transform()), 1);
}

}  // namespace
}  // namespace game::testing
