/*
 * Checks which sleeping manager is picked from a list of wake-up zones. Each trigger is built as a
 * scene object and added to the shared list, which then goes to ManagerWaker together with a
 * position. Activating a trigger makes it a candidate and waking it takes it out again, so the
 * test asks anew after each change.
 */
#include "../facilities/FacilityTestWorld.h"

#include "game/autoplay/ManagerWaker.h"
#include "game/facilities/managers/ManagerWakeUpTrigger.h"

#include <string>
#include <vector>

namespace game::facilitytest {
namespace {

class ManagerWakerTest : public FacilityTest {
protected:
    ManagerWakeUpTrigger* Trigger(const std::string& name, glm::vec3 at) {
        engine::Object* o = Build(R"({"name": ")" + name + R"(", "position": [)" +
                                  std::to_string(at.x) + ", 0, " + std::to_string(at.z) +
                                  R"(], "components": [
            {"type": "BoxCollider", "IsTrigger": true, "Size": [1, 1, 1]},
            {"type": "ManagerWakeUpTrigger", "AllowInteraction": "Player"}]})");
        auto* trigger = o->GetComponent<ManagerWakeUpTrigger>();
        zones.push_back(engine::Ref<FacilityZone>::From(trigger));
        return trigger;
    }
    std::vector<engine::Ref<FacilityZone>> zones;
};

TEST_F(ManagerWakerTest, TheBotHeadsForTheNearestManagerAsleepAndIgnoresTheAwake) {
    ManagerWakeUpTrigger* near = Trigger("Near", {2, 0, 0});
    ManagerWakeUpTrigger* far = Trigger("Far", {9, 0, 0});
    Step(2);
    EXPECT_EQ(ManagerWaker::NearestSleeper(zones, {0, 0, 0}), nullptr);
    // The far one is activated first: at 9 m it can win only while the near one, at 2 m, is no
    // candidate.
    far->ActivateTrigger();
    EXPECT_EQ(ManagerWaker::NearestSleeper(zones, {0, 0, 0}), far);
    near->ActivateTrigger();
    EXPECT_EQ(ManagerWaker::NearestSleeper(zones, {0, 0, 0}), near);
    near->TriggerWakeUp();
    EXPECT_EQ(ManagerWaker::NearestSleeper(zones, {0, 0, 0}), far);
}

}  // namespace
}  // namespace game::facilitytest
