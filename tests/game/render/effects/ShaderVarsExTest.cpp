/*
 * Checks the component that publishes time waves, noise, random numbers and the camera direction
 * as shader globals, each behind its own switch. Most tests call Publish directly with a chosen
 * time, a globals table and an optional camera direction, so the expected numbers can be worked
 * out by hand. Two tests also build the component in a world and step it, to see what reaches the
 * renderer's globals.
 */
#include "game/render/effects/ShaderVarsEx.h"

#include "EffectsTestSupport.h"

#include "game/utils/PerlinNoise.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/ShaderGlobals.h"

#include <cmath>
#include <string>
#include <vector>

namespace game {
namespace {

class ShaderVarsExTest : public testing::EffectsTest {
protected:
    // Turns on the switches listed in kSwitches through pointers to members. A new switch has to
    // be added to that list to be covered here.
    static void AllOn(ShaderVarsEx& vars) {
        for (bool ShaderVarsEx::*s : kSwitches) vars.*s = true;
    }
    // A missing variable fails the test and yields -99, far from the values expected here, so the
    // caller can go on comparing without reading through a null pointer.
    static glm::vec4 Get(const engine::ShaderGlobals& g, const char* name) {
        const glm::vec4* v = g.FindVector(name);
        EXPECT_NE(v, nullptr) << name;
        return v ? *v : glm::vec4(-99.0f);
    }
    static void ExpectNear(glm::vec4 actual, glm::vec4 expected, const char* name) {
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-6f) << name << "[" << i << "]";
    }

    static constexpr bool ShaderVarsEx::*kSwitches[] = {
        &ShaderVarsEx::addFastSinTime,      &ShaderVarsEx::addFastSinTimePlus,
        &ShaderVarsEx::addFastSinTimeMinus, &ShaderVarsEx::addFastCosTime,
        &ShaderVarsEx::addFastCosTimePlus,  &ShaderVarsEx::addFastCosTimeMinus,
        &ShaderVarsEx::addNoizeVertical,    &ShaderVarsEx::addNoizeHorizontal,
        &ShaderVarsEx::addRandomVars,       &ShaderVarsEx::addCameraDirection};

    ShaderVarsEx vars;
    engine::ShaderGlobals globals;
};

TEST_F(ShaderVarsExTest, WithEverySwitchOffNothingIsPublished) {
    engine::Object* obj = Build(R"({"name": "Vars", "components": [{"type": "ShaderVarsEx"}]})");
    ASSERT_NE(obj, nullptr);
    Step(3);
    EXPECT_TRUE(renderer->globals().Empty());
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    // A camera direction is supplied as well, so the table can only be empty because of the
    // switches.
    vars.Publish(1.0, globals, &forward);
    EXPECT_TRUE(globals.Empty());
}

TEST_F(ShaderVarsExTest, AtTimeZeroTheWavesStartFromTheirOrigins) {
    AllOn(vars);
    // At time 0 the sine is 0 and the cosine 1, and the Plus and Minus variants shift these by
    // one, which gives 2 and 0 for the cosine. The noise is 0.5 at its origin.
    vars.Publish(0.0, globals, nullptr);
    const struct {
        const char* name;
        glm::vec4 value;
    } cases[] = {
        {"_fastSinTime", glm::vec4(0.0f)},       {"_fastSinTimePlus", glm::vec4(1.0f)},
        {"_fastSinTimeMinus", glm::vec4(-1.0f)}, {"_fastCosTime", glm::vec4(1.0f)},
        {"_fastCosTimePlus", glm::vec4(2.0f)},   {"_fastCosTimeMinus", glm::vec4(0.0f)},
        {"_noizeVectical", glm::vec4(0.5f)},     {"_noizeHorizontal", glm::vec4(0.5f)},
    };
    for (const auto& c : cases) ExpectNear(Get(globals, c.name), c.value, c.name);
}

TEST_F(ShaderVarsExTest, WavesRunAtTwoFourEightAndSixteenRadiansASecond) {
    AllOn(vars);
    const double t = 0.3;
    vars.Publish(t, globals, nullptr);
    // The components x to w hold the rising speeds: 0.3 seconds times 2, 4, 8 and 16 gives 0.6,
    // 1.2, 2.4 and 4.8 radians.
    const glm::vec4 s(std::sin(0.6), std::sin(1.2), std::sin(2.4), std::sin(4.8));
    const glm::vec4 c(std::cos(0.6), std::cos(1.2), std::cos(2.4), std::cos(4.8));
    ExpectNear(Get(globals, "_fastSinTime"), s, "sin");
    ExpectNear(Get(globals, "_fastSinTimePlus"), s + 1.0f, "sin+");
    ExpectNear(Get(globals, "_fastSinTimeMinus"), s - 1.0f, "sin-");
    ExpectNear(Get(globals, "_fastCosTime"), c, "cos");
    ExpectNear(Get(globals, "_fastCosTimePlus"), c + 1.0f, "cos+");
    ExpectNear(Get(globals, "_fastCosTimeMinus"), c - 1.0f, "cos-");
}

TEST_F(ShaderVarsExTest, NoiseSamplesAlongItsAxisAtHalfOneTwoAndFourTimesTheTime) {
    vars.addNoizeVertical = true;
    vars.addNoizeHorizontal = true;
    vars.Publish(1.3, globals, nullptr);
    // Publish takes the same time as a double. The four samples lie at 0.65, 1.3, 2.6 and 5.2, on
    // the second coordinate for the vertical noise and on the first for the horizontal, with the
    // other one held at 0.
    const float t = 1.3f;
    ExpectNear(Get(globals, "_noizeVectical"),
               {PerlinNoise::Sample(0, 0.5f * t), PerlinNoise::Sample(0, t),
                PerlinNoise::Sample(0, 2 * t), PerlinNoise::Sample(0, 4 * t)},
               "vertical");
    ExpectNear(Get(globals, "_noizeHorizontal"),
               {PerlinNoise::Sample(0.5f * t, 0), PerlinNoise::Sample(t, 0),
                PerlinNoise::Sample(2 * t, 0), PerlinNoise::Sample(4 * t, 0)},
               "horizontal");
}

TEST_F(ShaderVarsExTest, EachSwitchPublishesOnlyItsOwnVariables) {
    const struct {
        bool ShaderVarsEx::*flag;
        std::vector<const char*> names;
    } cases[] = {
        {&ShaderVarsEx::addFastSinTime, {"_fastSinTime"}},
        {&ShaderVarsEx::addFastSinTimePlus, {"_fastSinTimePlus"}},
        {&ShaderVarsEx::addFastSinTimeMinus, {"_fastSinTimeMinus"}},
        {&ShaderVarsEx::addFastCosTime, {"_fastCosTime"}},
        {&ShaderVarsEx::addFastCosTimePlus, {"_fastCosTimePlus"}},
        {&ShaderVarsEx::addFastCosTimeMinus, {"_fastCosTimeMinus"}},
        {&ShaderVarsEx::addNoizeVertical, {"_noizeVectical"}},
        {&ShaderVarsEx::addNoizeHorizontal, {"_noizeHorizontal"}},
        {&ShaderVarsEx::addRandomVars, {"_randomVars"}},
        {&ShaderVarsEx::addCameraDirection, {"_cameraDirection", "_cameraDirection_inv"}},
    };
    const glm::vec3 forward(0.0f, -0.6f, 0.8f);
    for (const auto& c : cases) {
        // Each case gets a new component and an empty table, so the count proves that nothing
        // beyond the listed names was published. Only the camera switch has two names.
        ShaderVarsEx one;
        one.*c.flag = true;
        engine::ShaderGlobals published;
        one.Publish(2.0, published, &forward);
        EXPECT_EQ(published.Count(), c.names.size()) << c.names[0];
        for (const char* name : c.names) EXPECT_NE(published.FindVector(name), nullptr) << name;
    }
}

TEST_F(ShaderVarsExTest, TheCameraDirectionAndItsInverseNeedACamera) {
    vars.addCameraDirection = true;
    // Null stands for having no camera: even with the switch on, neither variable may appear.
    vars.Publish(0.0, globals, nullptr);
    EXPECT_TRUE(globals.Empty());
    const glm::vec3 forward(0.0f, -0.6f, 0.8f);
    vars.Publish(0.0, globals, &forward);
    // The direction goes into x, y and z with w at 0, and the inverse is the same vector with its
    // signs turned.
    ExpectNear(Get(globals, "_cameraDirection"), {0.0f, -0.6f, 0.8f, 0.0f}, "direction");
    ExpectNear(Get(globals, "_cameraDirection_inv"), {0.0f, 0.6f, -0.8f, 0.0f}, "inverse");
}

TEST_F(ShaderVarsExTest, RandomVarsAreFourNewValuesInZeroToOneEachFrame) {
    vars.addRandomVars = true;
    // A fixed seed makes the sequence repeatable. The time stays at 0 for all calls, so a change
    // in the values can only come from the generator.
    engine::Random::Seed(7);
    vars.Publish(0.0, globals, nullptr);
    const glm::vec4 first = Get(globals, "_randomVars");
    vars.Publish(0.0, globals, nullptr);
    const glm::vec4 second = Get(globals, "_randomVars");
    EXPECT_NE(first, second);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(first[i], 0.0f);
        EXPECT_LE(first[i], 1.0f);
    }
    // Shows that the four components are separate draws and not one number repeated.
    EXPECT_NE(first.x, first.y);
    // Seeding again with 7 must bring back the first set exactly, so the values come from
    // engine::Random and no other source.
    engine::Random::Seed(7);
    vars.Publish(0.0, globals, nullptr);
    EXPECT_EQ(Get(globals, "_randomVars"), first);
}

TEST_F(ShaderVarsExTest, EveryFrameTheComponentPublishesForTheScaledTimeAndTheMainCamera) {
    // The camera is turned by 90 degrees about x, so its forward differs from that of an unrotated
    // object and a default direction would not pass.
    Build(
        R"({"name": "Camera", "position": [0, 5, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]})");
    Build(
        R"({"name": "Vars", "components": [{"type": "ShaderVarsEx", "AddFastSinTime": true, "AddCameraDirection": true}]})");
    // At half speed, 30 frames of 1/60 second advance the scaled time by 0.25 instead of 0.5
    // seconds. The first wave is then the sine of 0.5, where unscaled time would give the sine of
    // 1.
    engine::Time::SetTimeScale(0.5f);
    Step(30);
    const double t = engine::Time::time();
    EXPECT_NEAR(t, 0.25, 1e-6);
    ExpectNear(Get(renderer->globals(), "_fastSinTime"),
               glm::vec4(std::sin(2 * t), std::sin(4 * t), std::sin(8 * t), std::sin(16 * t)),
               "sin");
    const glm::vec3 down = engine::CameraComponent::main()->transform().forward();
    ExpectNear(Get(renderer->globals(), "_cameraDirection"), glm::vec4(down, 0.0f), "camera");
    // The time scale is global, so it is set back to 1 for the tests that run after this one.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game
