/*
 * Checks that parts of a gate object stay hidden until another facility reaches a required level.
 * The gate is built from JSON and compares the level at its start and again when an upgrade of its
 * target facility is reported. The tests therefore change the level either through
 * TickFacilityUpgrade, which the gate hears about, or by writing the facility data directly, which
 * it does not.
 */
#include "FacilityTestWorld.h"

#include <string>

namespace game::facilitytest {
namespace {

class UnlockByOtherFacilityTest : public FacilityTest {
protected:
    // A gate that opens parts of the map once Area reaches level 3.
    engine::Object* MakeGate(const std::string& type, const std::string& objects,
                             bool activeParts = false) {
        const std::string active = activeParts ? "true" : "false";
        // `objects` is pasted in as raw JSON, so the caller supplies the quotes for one reference
        // or the brackets for a list.
        return Build(
            R"({"name": "Gate", "components": [{"type": ")" + type +
            R"(", "TargetFacility": "Homeless_Production_BeggarArea", "RequiredLevel": 3, "LockCheckObject": )" +
            objects + R"(}], "children": [
                {"name": "A", "id": "a", "active": )" +
            active + R"(}, {"name": "B", "id": "b", "active": )" + active + "}]}");
    }
    // Pays all the money still missing in one tick, which raises Area by one level.
    void LevelUp() { Maps()->TickFacilityUpgrade(Area, FacilityOf(Area)->UpgradeMoneyLeft()); }
    static bool Active(engine::Object* gate, const char* child) {
        return gate->transform().Find(child)->object().activeSelf();
    }
};

TEST_F(UnlockByOtherFacilityTest, ThePartShowsOnlyOnceTheOtherFacilityReachesTheLevel) {
    engine::Object* gate = MakeGate("UnlockZoneByOtherFacility", "\"#a\"");
    Step();
    EXPECT_FALSE(Active(gate, "A"));
    LevelUp();
    Step();
    EXPECT_FALSE(Active(gate, "A"));
    LevelUp();
    // No frame is stepped after the second upgrade: the part is activated within the upgrade call,
    // and the 40 frames below only let its scale settle at 1.
    EXPECT_TRUE(Active(gate, "A"));
    Step(40);
    EXPECT_EQ(gate->transform().Find("A")->localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(Active(gate, "B"));
}

TEST_F(UnlockByOtherFacilityTest, APartShownWhileTheLevelIsNotReachedVanishesAtStart) {
    engine::Object* gate = MakeGate("UnlockZoneByOtherFacility", "\"#a\"", true);
    Step();
    EXPECT_FALSE(Active(gate, "A"));
    EXPECT_TRUE(Active(gate, "B"));
}

TEST_F(UnlockByOtherFacilityTest, TheListFormChecksEveryPart) {
    engine::Object* gate = MakeGate("UnlockZonesByOtherFacility", R"(["#a", "#b"])");
    // Set before the first frame and without an upgrade, so it is the check at start that opens
    // both parts.
    Maps()->GetFacilityData(Area)->FacilityLevel = 3;
    Step();
    EXPECT_TRUE(Active(gate, "A"));
    EXPECT_TRUE(Active(gate, "B"));
}

TEST_F(UnlockByOtherFacilityTest, UpgradesOfOtherFacilitiesAreIgnored) {
    engine::Object* gate = MakeGate("UnlockZonesByOtherFacility", R"(["#a", "#b"])");
    Step();
    // The required level is already met here, but nothing has told the gate. It stays shut through
    // Living's upgrade and opens only when Area itself is upgraded.
    Maps()->GetFacilityData(Area)->FacilityLevel = 3;
    Maps()->TickFacilityUpgrade(Living, 60);
    EXPECT_FALSE(Active(gate, "A"));
    LevelUp();
    EXPECT_TRUE(Active(gate, "A"));
    EXPECT_TRUE(Active(gate, "B"));
}

}  // namespace
}  // namespace game::facilitytest
