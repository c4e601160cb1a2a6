/*
 * Launches money flights from three components, steps the world frame by frame and checks where
 * the bundles or notes are and when they are gone. Each test puts its component on a bare object,
 * pushes flights, then reads Flights(), whose live list loses a flight once it ends. The storing
 * and taking tests call SetupParcicles before the push, because the indexes they push refer to the
 * spots given there.
 */
#include "FacilityTestWorld.h"

#include "game/facilities/FacilityStorageMoneyStore.h"
#include "game/facilities/FacilityStorageMoneyTake.h"
#include "game/facilities/FacilityUpgradeMoneyAdd.h"

#include "engine/render/RenderFrame.h"

#include <vector>

namespace game::facilitytest {
namespace {

class MoneyFlightsTest : public FacilityTest {
protected:
    template <class T>
    T* Make() {
        return run->world.CreateObject("Flights")->AddComponent<T>();
    }
};

TEST_F(MoneyFlightsTest, AStoredBundleEndsOnItsSpotWithTheStacksRotation) {
    auto* store = Make<FacilityStorageMoneyStore>();
    const std::vector<glm::vec3> spots{{0, 0, 0}, {4, 1, 2}};
    store->SetupParcicles(spots, glm::vec3(0.5f), glm::vec3(0, 90, 0));
    std::vector<int> landed;
    // Index 1 picks spots[1], (4, 1, 2), and the same index comes back through the callback.
    store->PushToStore({1}, {-6, 0, 0}, [&landed](int index) { landed.push_back(index); });
    Step(2);
    ASSERT_EQ(store->Flights().Count(), 1u);
    const MoneyFlight early = store->Flights().Live()[0];
    EXPECT_EQ(early.Tag, 1);
    EXPECT_NEAR(early.Position.x, -6.0f, 0.01f);
    MoneyFlight last = early;
    bool landedInFlight = false;
    // An ended flight leaves the live list, so its state is copied before every step. After the
    // loop `last` holds the pose of the final frame in flight, which is why the position check
    // below allows 0.2.
    for (int i = 0; i < 60 && store->Flights().Count() > 0; ++i) {
        last = store->Flights().Live()[0];
        landedInFlight = landedInFlight || !landed.empty();
        Step();
    }
    EXPECT_EQ(store->Flights().Count(), 0u);
    EXPECT_EQ(landed, std::vector<int>{1});
    // The spot is shown just before its bundle arrives.
    EXPECT_TRUE(landedInFlight);
    EXPECT_NEAR(glm::distance(last.Position, spots[1]), 0.0f, 0.2f);
    EXPECT_NEAR(last.Rotation.y, 90.0f, 2.0f);
}

TEST_F(MoneyFlightsTest, TakenBundlesHomeInOnTheCollectorPlusTheOffset) {
    auto* take = Make<FacilityStorageMoneyTake>();
    take->SetupParcicles(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}}, glm::vec3(1.0f),
                         glm::vec3(0.0f));
    engine::Object* collector = run->world.CreateObject("Collector");
    collector->transform().SetPosition({5, 0, 5});
    take->PushToTarget({0, 1}, collector->transform(), {0, 1, 0});
    ASSERT_EQ(take->Flights().Count(), 2u);
    EXPECT_EQ(take->Flights().Live()[1].Position, glm::vec3(1, 0, 0));
    // The collector moves after the launch, so the bundles must follow it: (8, 0, 5) plus the
    // offset (0, 1, 0) gives the expected (8, 1, 5).
    collector->transform().SetPosition({8, 0, 5});
    Step(26);
    for (const MoneyFlight& f : take->Flights().Live())
        EXPECT_NEAR(glm::distance(f.Position, glm::vec3(8, 1, 5)), 0.0f, 0.2f);
    engine::RenderFrame frame;
    take->Contribute(frame);
    EXPECT_EQ(frame.Instanced.size(), 1u);
}

TEST_F(MoneyFlightsTest, APaymentTickSpreadsItsNotesOverOneTickPeriod) {
    auto* notes = Make<FacilityUpgradeMoneyAdd>();
    engine::Object* payer = run->world.CreateObject("Payer");
    engine::Object* zone = run->world.CreateObject("Zone");
    payer->transform().SetPosition({0, 0, 4});
    notes->PushParticles(5, 0.1f, zone->transform(), payer->transform(), {0, 1, 0});
    std::vector<size_t> counts;
    // Seven frames at 60 a second are about 0.117 s, past the fifth note's start and too early for
    // the first to have ended.
    for (int i = 0; i < 7; ++i) {
        Step();
        counts.push_back(notes->Flights().Count());
    }
    // One note each 0.02 s: the first in the next frame, the fifth 0.08 s in.
    EXPECT_EQ(counts.front(), 1u);
    EXPECT_EQ(counts.back(), 5u);
    EXPECT_NEAR(notes->Flights().Live()[0].Position.y, 1.0f, 0.5f);
    Step(40);
    EXPECT_EQ(notes->Flights().Count(), 0u);
}

}  // namespace
}  // namespace game::facilitytest
