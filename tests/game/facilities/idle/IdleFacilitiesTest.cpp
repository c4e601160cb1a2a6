/*
 * Covers two parts that run on time alone: a facility that earns without a unit in its zone, and a
 * camera that swings between two rotations. The first test steps through five processing cycles
 * and counts how often the particle emitter starts. The camera test is parameterized, and each
 * case steps a fresh camera to one moment and compares its rotation with the expected yaw.
 */
#include "../FacilityTestWorld.h"

#include "game/facilities/FacilityParticleEmitter.h"
#include "game/facilities/idle/IdleProcessingZone.h"
#include "game/facilities/idle/VaultCamera.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <string>

namespace game::facilitytest {
namespace {

class IdleFacilitiesTest : public FacilityTest {};

TEST_F(IdleFacilitiesTest, AnIdleFacilityEarnsWithNobodyThereAndBurstsAtEachCycle) {
    engine::Object* obj = Build(R"({"name": "Vault", "components": [
        {"type": "BoxCollider", "IsTrigger": true, "Size": [2, 1, 2]},
        {"type": "IdleProcessingZone", "Facility": "Mansion_Idle_Vault", "IncomeParticles": "#burst"}],
        "children": [{"name": "Burst", "id": "burst", "components": [
            {"type": "FacilityParticleEmitter", "Rate": 60, "Duration": 0.25}]}]})");
    ASSERT_NE(obj, nullptr);
    auto* burst = obj->transform().Find("Burst")->object().GetComponent<FacilityParticleEmitter>();
    int bursts = 0;
    bool wasPlaying = false;
    // 310 frames: five cycles of 60 frames and 10 to spare, well short of the sixth cycle's end at
    // 360.
    for (int frame = 0; frame < 60 * 5 + 10; ++frame) {
        Step();
        // Counts only the change from still to playing, so a burst lasting several frames counts
        // once. This works because a burst of 0.25 s is over before the next cycle ends.
        if (burst->isPlaying() && !wasPlaying) ++bursts;
        wasPlaying = burst->isPlaying();
    }
    // 1 s cycles with nobody in the zone: five finished, five bursts, each
    // over within its quarter second.
    EXPECT_EQ(FacilityOf(Vault)->Data().ProcessingsTotal, 5);
    EXPECT_EQ(bursts, 5);
    Step(20);
    EXPECT_FALSE(burst->isPlaying());
    // The income may still be in storage or already be paid out, so the sum of both is checked.
    EXPECT_GT(Dollars() + FacilityOf(Vault)->IncomeStored(), 0.0);
}

struct SwingCase {
    const char* Name;
    double Seconds;
    float Yaw;  // degrees, between the start at 0 and the end at 90
};

class VaultCameraTest : public FacilityTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(VaultCameraTest, SwingsFromStartToEndAndBackThreeSecondsEachWay) {
    engine::Object* camera = Build(R"({"name": "Camera", "components": [
        {"type": "VaultCamera", "RotationStart": [0, 0, 0], "RotationEnd": [0, 90, 0]}]})");
    ASSERT_NE(camera, nullptr);
    // One frame lets the component start, so that the case's time is counted from the beginning of
    // the swing.
    Step(1);
    // Adding 0.5 before the cast rounds to the nearest frame: 1.5 s gives 90 frames.
    Step(static_cast<int>(GetParam().Seconds * 60 + 0.5));
    glm::quat expected = glm::quat(glm::radians(glm::vec3(0, GetParam().Yaw, 0)));
    // The angle of the rotation that separates the actual from the expected one. A swing of 90
    // degrees in 3 s averages 0.5 degrees a frame, so the limit of 1.5 allows for about three
    // frames.
    float off = glm::degrees(glm::angle(camera->transform().rotation() * glm::inverse(expected)));
    EXPECT_LT(off, 1.5f) << "at " << GetParam().Seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Times, VaultCameraTest,
    ::testing::Values(SwingCase{"Start", 0, 0}, SwingCase{"HalfwayOut", 1.5, 45},
                      SwingCase{"End", 3, 90}, SwingCase{"HalfwayBack", 4.5, 45},
                      SwingCase{"BackAtStart", 6, 0}, SwingCase{"SecondSwing", 7.5, 45}),
    [](const ::testing::TestParamInfo<SwingCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace game::facilitytest
