/*
 * Passes a unit to a processing zone through OnEntered and OnExited, steps frames, and reads the
 * results back from the unit's animator, its sign object and the finished event of MapsModel. The
 * helpers create their objects in the fixture's BeggarWorld, and two frames are stepped before a
 * test relies on them. A second fixture alters the configs so that processing starts with no unit
 * at all.
 */
#include "BeggarTestSupport.h"

#include "engine/data/Templates.h"
#include "game/facilities/beggar/BeggarProcessingZone.h"
#include "game/units/UnitObjects.h"

#include "engine/anim/Animator.h"
#include "engine/data/FieldRegistry.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace game;
using namespace game::beggar_test;

namespace {

struct Begging {
    Unit* unit = nullptr;
    engine::Animator* animator = nullptr;
    engine::Object* sign = nullptr;
    bool HasSign() const { return animator->GetBool(engine::Animator::StringToHash("HasSign")); }
};

class BeggarProcessingZoneTest : public ::testing::Test {
protected:
    // Configs come in here because BeggarWorld starts its context in its own constructor; a change
    // made in a test body would come after that start.
    explicit BeggarProcessingZoneTest(
        std::shared_ptr<Configs> configs = game::testing::MakeConfigs())
        : w(std::move(configs)) {}

    BeggarProcessingZone* MakeZone() {
        engine::Object* obj = w.Point("BeggarZone", {2, 0, 3});
        // As a child of the zone at (2, 0, 3), the spawner's local offset puts it at (2.5, 0.2, 3)
        // in the world, the origin the money test expects.
        engine::Object* spawner = w.world.CreateObject("MoneySpawner", &obj->transform());
        spawner->transform().SetLocalPosition({0.5f, 0.2f, 0});
        engine::LoadContext ctx;
        // Registered before Apply and the fixups, so that "#spawner" in the fields has an object
        // to refer to.
        ctx.ids["spawner"] = spawner;
        auto* zone = obj->AddComponent<BeggarProcessingZone>();
        nlohmann::json fields = {{"Facility", "Homeless_Production_BeggarArea"},
                                 {"AllowInteraction", "Player"},
                                 {"MoneySpawner", "#spawner"}};
        engine::FieldRegistry::Apply(*engine::FieldRegistry::Get().Find("BeggarProcessingZone"),
                                     *zone, fields, ctx);
        for (auto& fix : ctx.fixups) fix();
        return zone;
    }
    Begging MakeBeggar() {
        Begging b;
        engine::Object* obj = engine::Templates::Instantiate("Beggar");
        b.unit = obj->GetComponent<Unit>();
        b.animator = obj->GetComponentInChildren<engine::Animator>(true);
        b.sign = obj->transform().Find("Props/Sign")
                     ? &obj->transform().Find("Props/Sign")->object()
                     : nullptr;
        return b;
    }

    BeggarWorld w;
};

TEST_F(BeggarProcessingZoneTest, BeggingUnitHoldsItsSignWhileProcessing) {
    BeggarProcessingZone* zone = MakeZone();
    Begging beggar = MakeBeggar();
    w.Step(2);
    ASSERT_FALSE(beggar.sign->activeSelf());

    zone->OnEntered(*beggar.unit);
    EXPECT_EQ(zone->ActiveUnit(), beggar.unit);
    EXPECT_TRUE(beggar.HasSign());
    EXPECT_TRUE(beggar.sign->activeSelf());
    // Half a second is 30 frames, within which the weight of layer 1 has to reach its full 1.
    w.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(beggar.animator->GetLayerWeight(1), 1.0f);

    zone->OnExited(*beggar.unit);  // not self-completing here: processing ends at once
    EXPECT_EQ(zone->ActiveUnit(), nullptr);
    EXPECT_FALSE(beggar.HasSign());
    // HasSign drops at once, but the sign object and the layer weight are given 30 more frames to
    // settle.
    w.StepSeconds(0.5);
    EXPECT_FALSE(beggar.sign->activeSelf());
    EXPECT_FLOAT_EQ(beggar.animator->GetLayerWeight(1), 0.0f);
}

TEST_F(BeggarProcessingZoneTest, MoneyEffectsStartAtTheMoneySpawner) {
    BeggarProcessingZone* zone = MakeZone();
    Begging beggar = MakeBeggar();
    std::vector<FacilityProcessingArgs> finished;
    auto maps = w.Get<MapsModel>();
    maps->OnFacilityProcessingFinished.Add(
        this, [&finished](FacilityProcessingArgs args) { finished.push_back(args); });
    w.Step(2);
    zone->OnEntered(*beggar.unit);
    // 3.2 s is 192 frames: enough for one cycle to finish and too short for a second, so exactly
    // one event is expected.
    w.StepSeconds(3.2);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].Type, eFacility::Homeless_Production_BeggarArea);
    EXPECT_LT(glm::distance(finished[0].Origin, glm::vec3(2.5f, 0.2f, 3)), 1e-5f);
    // The listener holds a reference to the local vector, so it must be gone before the test
    // returns.
    maps->OnFacilityProcessingFinished.RemoveAll(this);
}

std::shared_ptr<Configs> IdleBeggarArea() {
    auto configs = game::testing::MakeConfigs();
    // Set before the world is built, so the facility is already idle when its zone starts.
    configs->Maps.Maps[0].Facilities[0].IdleFacility = true;
    return configs;
}

class BeggarProcessingWithNobodyTest : public BeggarProcessingZoneTest {
protected:
    BeggarProcessingWithNobodyTest() : BeggarProcessingZoneTest(IdleBeggarArea()) {}
};

TEST_F(BeggarProcessingWithNobodyTest, EndingProcessingThatStartedWithNobodyTouchesNoUnit) {
    BeggarProcessingZone* zone = MakeZone();
    Begging beggar = MakeBeggar();
    w.Step(2);
    ASSERT_TRUE(zone->IsTickRunning());  // an idle facility processes on its own
    EXPECT_EQ(zone->ActiveUnit(), nullptr);

    // A unit passing through ends the routine on its way out, with no sign ever raised.
    zone->OnEntered(*beggar.unit);
    zone->OnExited(*beggar.unit);
    EXPECT_FALSE(zone->IsTickRunning());
    EXPECT_EQ(zone->ActiveUnit(), nullptr);
    EXPECT_FALSE(beggar.HasSign());
    w.StepSeconds(0.5);
    EXPECT_FALSE(beggar.sign->activeSelf());
}

}  // namespace
