/*
 * Turns the game time into sets of waves, noise and random numbers and writes them to the
 * renderer's shader globals. Update gathers what a frame needs (the renderer, the time and the
 * main camera's direction) and Publish does the calculation from its arguments and the switches.
 * Switching a variable off only stops its updates: the last value written stays in the globals.
 */
#include "game/render/effects/ShaderVarsEx.h"

#include "game/utils/PerlinNoise.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderGlobals.h"

#include <glm/vec4.hpp>

#include <cmath>

namespace game {
namespace {
// Four waves, each twice as fast as the one before. The angles stay in double and only the results
// are narrowed, so the phase remains precise after a long run. With t = 0.25 the sines are taken
// of 0.5, 1, 2 and 4, giving about 0.48, 0.84, 0.91 and -0.76.
glm::vec4 Waves(double t, double (*wave)(double)) {
    return glm::vec4(static_cast<float>(wave(2.0 * t)), static_cast<float>(wave(4.0 * t)),
                     static_cast<float>(wave(8.0 * t)), static_cast<float>(wave(16.0 * t)));
}
double Sin(double x) {
    return std::sin(x);
}
double Cos(double x) {
    return std::cos(x);
}
}  // namespace

void ShaderVarsEx::Publish(double t, engine::ShaderGlobals& globals,
                           const glm::vec3* cameraForward) const {
    if (addCameraDirection && cameraForward) {
        const glm::vec3 f = *cameraForward;
        globals.SetVector(_cameraDirectionID, glm::vec4(f, 0.0f));
        globals.SetVector(_cameraDirectionInvID, glm::vec4(-f, 0.0f));
    }
    const glm::vec4 one(1.0f);
    // The three variants share one calculation, so they stay in step within a frame. At t = 0 the
    // sines are 0, the plus variant 1 and the minus variant -1.
    if (addFastSinTime || addFastSinTimePlus || addFastSinTimeMinus) {
        const glm::vec4 s = Waves(t, Sin);
        if (addFastSinTime) globals.SetVector(_fastSinTimeID, s);
        if (addFastSinTimePlus) globals.SetVector(_fastSinTimePlusID, s + one);
        if (addFastSinTimeMinus) globals.SetVector(_fastSinTimeMinusID, s - one);
    }
    if (addFastCosTime || addFastCosTimePlus || addFastCosTimeMinus) {
        // At t = 0 the cosines are 1, so the plus variant starts at 2 and the minus variant at 0.
        const glm::vec4 c = Waves(t, Cos);
        if (addFastCosTime) globals.SetVector(_fastCosTimeID, c);
        if (addFastCosTimePlus) globals.SetVector(_fastCosTimePlusID, c + one);
        if (addFastCosTimeMinus) globals.SetVector(_fastCosTimeMinusID, c - one);
    }
    const float tf = static_cast<float>(t);
    if (addNoizeVertical) {
        // Walks along one axis of the noise at four speeds: t = 3 samples at 1.5, 3, 6 and 12. The
        // horizontal set walks along the other axis.
        globals.SetVector(
            _noizeVecticalID,
            glm::vec4(PerlinNoise::Sample(0.0f, 0.5f * tf), PerlinNoise::Sample(0.0f, tf),
                      PerlinNoise::Sample(0.0f, 2.0f * tf), PerlinNoise::Sample(0.0f, 4.0f * tf)));
    }
    if (addNoizeHorizontal) {
        globals.SetVector(
            _noizeHorizontalID,
            glm::vec4(PerlinNoise::Sample(0.5f * tf, 0.0f), PerlinNoise::Sample(tf, 0.0f),
                      PerlinNoise::Sample(2.0f * tf, 0.0f), PerlinNoise::Sample(4.0f * tf, 0.0f)));
    }
    // C++ leaves the evaluation order of constructor arguments in parentheses open, hence the four
    // locals. No random numbers are used up while the switch is off.
    if (addRandomVars) {
        // Drawn one at a time so the order of the draws is fixed.
        const float x = engine::Random::Value();
        const float y = engine::Random::Value();
        const float z = engine::Random::Value();
        const float w = engine::Random::Value();
        globals.SetVector(_randomVarsID, glm::vec4(x, y, z, w));
    }
}

void ShaderVarsEx::Update() {
    const bool any = addFastSinTime || addFastSinTimePlus || addFastSinTimeMinus ||
                     addFastCosTime || addFastCosTimePlus || addFastCosTimeMinus ||
                     addNoizeVertical || addNoizeHorizontal || addRandomVars || addCameraDirection;
    engine::RenderSystem* renderer = engine::RenderSystem::Current();
    // Leaves before the camera lookup when there is nothing to publish or nowhere to publish it.
    if (!any || !renderer) return;
    glm::vec3 forward(0.0f);
    engine::CameraComponent* camera = engine::CameraComponent::main();
    if (camera) forward = camera->transform().forward();
    // The pointer refers to a local, so Publish may use it only during the call.
    Publish(engine::Time::time(), renderer->globals(), camera ? &forward : nullptr);
}

void ShaderVarsEx::DescribeFields(engine::FieldSet& f) {
    f.Field("AddFastSinTime", &ShaderVarsEx::addFastSinTime)
        .Field("AddFastSinTimePlus", &ShaderVarsEx::addFastSinTimePlus)
        .Field("AddFastSinTimeMinus", &ShaderVarsEx::addFastSinTimeMinus)
        .Field("AddFastCosTime", &ShaderVarsEx::addFastCosTime)
        .Field("AddFastCosTimePlus", &ShaderVarsEx::addFastCosTimePlus)
        .Field("AddFastCosTimeMinus", &ShaderVarsEx::addFastCosTimeMinus)
        .Field("AddNoizeVertical", &ShaderVarsEx::addNoizeVertical)
        .Field("AddNoizeHorizontal", &ShaderVarsEx::addNoizeHorizontal)
        .Field("AddRandomVars", &ShaderVarsEx::addRandomVars)
        .Field("AddCameraDirection", &ShaderVarsEx::addCameraDirection);
}

}  // namespace game
