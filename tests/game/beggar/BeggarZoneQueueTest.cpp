/*
 * Runs a BeggarZoneQueue with real NPCs and checks who stands in line, who walks the road and who
 * waits in the pool. MakeQueue builds the scene from the fixture's points, and CycleFinished then
 * raises the event that sends the head away, closes the line up and may call in a walker. A
 * departed NPC walks to the road's end, is pooled there and returns as a walker. The helpers read
 * the line and the active units afresh, so lists taken before and after an event can be compared.
 */
#include "BeggarTestSupport.h"

#include "game/facilities/beggar/BeggarZoneQueue.h"

#include "engine/data/FieldRegistry.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

using namespace game;
using namespace game::beggar_test;

namespace {

using Npc = BeggarZoneQueue::Npc;

// The beggar at (-1, 0, 0); the line runs from (0, 0, 0) back to (0, 0, 5);
// the road along x = 3.
class BeggarZoneQueueTest : public ::testing::Test {
protected:
    // Reads the point members when called, so a test that wants another line or road must change
    // them first. The given fields replace defaults with the same key, and the returned queue has
    // already placed its NPCs.
    BeggarZoneQueue* MakeQueue(nlohmann::json fields) {
        engine::LoadContext ctx;
        ctx.ids["holder"] = w.Point("Holder", {0, 0, 0});
        ctx.ids["head"] = w.Point("Head", head);
        ctx.ids["far"] = w.Point("Far", farEnd);
        ctx.ids["a"] = w.Point("RoadA", roadA);
        ctx.ids["b"] = w.Point("RoadB", roadB);
        // QueueProcessing is the head of the line and QueueStart its far end, where the line is
        // joined. QueueRandom is 0 so that NPCs stand exactly on their places.
        nlohmann::json all = {{"UnitPrefabs", {"NpcA"}},    {"UnitsHolder", "#holder"},
                              {"QueueProcessing", "#head"}, {"QueueStart", "#far"},
                              {"UnitsSpawnA", "#a"},        {"UnitsSpawnB", "#b"},
                              {"QueueRandom", 0.0}};
        all.update(fields);
        engine::Object* obj = w.Point("Beggar", beggar);
        auto* queue = obj->AddComponent<BeggarZoneQueue>();
        engine::FieldRegistry::Apply(*engine::FieldRegistry::Get().Find("BeggarZoneQueue"), *queue,
                                     all, ctx);
        for (auto& fix : ctx.fixups) fix();
        w.Step(2);  // the queue starts, then its NPCs
        holder = ctx.ids["holder"];
        return queue;
    }

    // In line order: index 0 is the head, and the last entry is the newest to join.
    static std::vector<AiHomelessNPCUnit*> Occupiers(const BeggarZoneQueue& q) {
        std::vector<AiHomelessNPCUnit*> out;
        for (int i = 0; i < q.Line().QueueOccupiedCount(); ++i) {
            Npc npc;
            q.Line().TryGetOccupierAt(i, npc);
            out.push_back(npc.Get());
        }
        return out;
    }
    // Active units outside the line, in the order of ActiveUnits. A head that has just been sent
    // away counts as one too.
    static std::vector<AiHomelessNPCUnit*> Walkers(const BeggarZoneQueue& q) {
        std::vector<AiHomelessNPCUnit*> out;
        for (const Npc& npc : q.ActiveUnits()) {
            if (!q.Line().IsInQueue(npc)) out.push_back(npc.Get());
        }
        return out;
    }
    // The result of TryGetSpotAt is not checked, so i must be an existing place, from 0 to
    // capacity - 1.
    static glm::vec3 Place(const BeggarZoneQueue& q, int i) {
        glm::vec3 spot;
        q.Line().TryGetSpotAt(i, spot);
        return spot;
    }
    // The position is set before the target, so that the heading is taken from the new spot.
    static void Send(AiHomelessNPCUnit* npc, const glm::vec3& from, const glm::vec3& to) {
        npc->transform().SetPosition(from);
        npc->MoveUnitTowardsPoint(to);
    }
    // Raises the event directly, so no processing zone has to run through a cycle. MakeQueue sets
    // no facility on the queue, and the tests see it react to this type.
    void CycleFinished() {
        w.Get<MapsModel>()->OnFacilityProcessingFinished.Raise(
            {eFacility::Homeless_LivingPlace, {}});
    }

    BeggarWorld w;
    glm::vec3 beggar{-1, 0, 0};
    glm::vec3 head{0, 0, 0};
    glm::vec3 farEnd{0, 0, 5};
    glm::vec3 roadA{3, 0, -4};
    glm::vec3 roadB{3, 0, 4};
    engine::Object* holder = nullptr;
};

// 6 x 0.75 = 4.5 is the last step short of 5, hence seven places. Of 10 units, 7 fill the line and
// the other 3 walk.
TEST_F(BeggarZoneQueueTest, LineOfFiveAtSpacingPointSevenFiveStartsFullOnSevenPlaces) {
    BeggarZoneQueue* q = MakeQueue({{"UnitsOnScene", 10}});
    ASSERT_EQ(q->Line().QueueTotalCapacity(), 7);
    auto line = Occupiers(*q);
    ASSERT_EQ(line.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_LT(glm::distance(line[i]->obj_position(), glm::vec3(0, 0, 0.75f * i)), 1e-4f)
            << "place " << i;
    }
    // The head looks at the beggar at (-1, 0, 0); those behind look along the line towards the
    // head.
    EXPECT_LT(glm::distance(line[0]->obj_forward(), glm::vec3(-1, 0, 0)), 1e-4f);
    EXPECT_LT(glm::distance(line[3]->obj_forward(), glm::vec3(0, 0, -1)), 1e-4f);
    EXPECT_EQ(q->ActiveUnits().size(), 10u);
    EXPECT_EQ(Walkers(*q).size(), 3u);
    EXPECT_EQ(holder->transform().childCount(), 10);
}

// The line is filled whatever UnitsOnScene says: 3 units asked for still give 7 in line, and the
// walkers left over are none rather than a negative number.
TEST_F(BeggarZoneQueueTest, FewerUnitsThanPlacesMakeNoWalkers) {
    BeggarZoneQueue* q = MakeQueue({{"UnitsOnScene", 3}});
    EXPECT_EQ(q->Line().QueueOccupiedCount(), 7);
    EXPECT_TRUE(Walkers(*q).empty());
}

// 11 units less 7 in line leave 4 walkers, two for each direction.
TEST_F(BeggarZoneQueueTest, InitialWalkersGoBothWaysOnOppositeSides) {
    BeggarZoneQueue* q =
        MakeQueue({{"UnitsOnScene", 11}, {"RoadWidth", 2.0}, {"RoadWidthRandom", 0.5}});
    auto walkers = Walkers(*q);
    ASSERT_EQ(walkers.size(), 4u);
    for (size_t i = 0; i < walkers.size(); ++i) {
        const bool north = i % 2 == 0;  // the first heads from A to B
        const glm::vec3 to = walkers[i]->TargetPosition();
        // The road runs along z, so the sideways offset changes only x and the target's z stays
        // that of the road's end.
        EXPECT_FLOAT_EQ(to.z, north ? roadB.z : roadA.z) << "walker " << i;
        // Right of the heading, by 0.5 to 1.5 m (w in [0.5, 1.5] x 2 / 2).
        const float side = to.x - roadA.x;
        EXPECT_TRUE(north ? (side <= -0.5f && side >= -1.5f) : (side >= 0.5f && side <= 1.5f))
            << "walker " << i;
        EXPECT_TRUE(walkers[i]->IsMoving());
    }
}

// With 7 units there is no walker to refill from, so the line drops to 6 and the others each move
// up one place in the same order.
TEST_F(BeggarZoneQueueTest, FinishedCycleSendsTheHeadAwayAndClosesUp) {
    BeggarZoneQueue* q = MakeQueue({{"UnitsOnScene", 7}});
    auto before = Occupiers(*q);
    CycleFinished();
    auto after = Occupiers(*q);
    ASSERT_EQ(after.size(), 6u);
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i + 1]);
    EXPECT_FALSE(q->Line().IsInQueue(Npc(before[0])));
    // The head first makes for the point 55% of the way from A to B, here z = -4 + 0.55 x 8 = 0.4
    // at x = 3.
    EXPECT_LT(glm::distance(before[0]->TargetPosition(), glm::mix(roadA, roadB, 0.55f)), 1e-4f);

    // Each unit has a single step of 0.75 m to make, for which 90 frames leave ample time.
    w.StepSeconds(1.5);
    for (int i = 0; i < 6; ++i) {
        EXPECT_LT(glm::distance(after[i]->obj_position(), Place(*q, i)), 1e-3f) << "place " << i;
    }
    EXPECT_LT(glm::distance(after[0]->obj_forward(), glm::vec3(-1, 0, 0)), 0.01f);
}

TEST_F(BeggarZoneQueueTest, DepartedHeadIsPooledAtTheRoadEndAndComesBackAsAWalker) {
    BeggarZoneQueue* q = MakeQueue({{"UnitsOnScene", 7}});
    AiHomelessNPCUnit* departed = Occupiers(*q).front();
    CycleFinished();

    // The limit of 1200 frames, or 20 s, makes a head that never arrives fail the assertion below
    // instead of hanging the test.
    int frames = 0;
    while (q->Pool().empty() && frames < 20 * 60) w.Step(), ++frames;
    ASSERT_EQ(q->Pool().size(), 1u);
    EXPECT_EQ(q->Pool().front().Get(), departed);
    EXPECT_FALSE(departed->object().activeSelf());
    EXPECT_LT(glm::distance(departed->obj_position(), roadB), 1e-3f);
    // A pooled NPC is not an active one, so one of the seven is missing until the respawn.
    EXPECT_EQ(q->ActiveUnits().size(), 6u);

    int wait = 0;
    while (q->ActiveUnits().size() < 7 && wait < 60) w.Step(), ++wait;
    EXPECT_GE(wait, 6);   // one frame, then at least 0.1 s
    EXPECT_LE(wait, 44);  // one frame, then at most 0.7 s
    EXPECT_TRUE(q->Pool().empty());
    EXPECT_TRUE(departed->object().activeSelf());
    EXPECT_FALSE(q->Line().IsInQueue(Npc(departed)));
    // Still seven children: the pooled object was used again and no new one was made.
    EXPECT_EQ(holder->transform().childCount(), 7);

    w.Step(2);
    EXPECT_FALSE(q->IsRespawning());
    EXPECT_LT(std::abs(departed->obj_position().x - roadB.x), 1.01f);
    EXPECT_TRUE(departed->IsMoving());
}

// The free place is the last one, at z = 4.5, once the line has closed up. The walkers are about
// 7.8, 4.9 and 1.8 m from it; the third is nearest but walks away from the head, so the second is
// taken.
TEST_F(BeggarZoneQueueTest, RefillTakesTheWalkerNearestTheFreePlaceAmongThoseHeadingForTheBeggar) {
    BeggarZoneQueue* q = MakeQueue({{"UnitsOnScene", 10}});
    auto walkers = Walkers(*q);
    ASSERT_EQ(walkers.size(), 3u);
    Send(walkers[0], {2, 0, 12}, {0, 0, -5});  // heading there, far
    Send(walkers[1], {2, 0, 9}, {0, 0, -5});   // heading there, nearer
    Send(walkers[2], {1, 0, 6}, {1, 0, 30});   // nearest, heading away

    CycleFinished();
    auto line = Occupiers(*q);
    ASSERT_EQ(line.size(), 7u);
    EXPECT_EQ(line.back(), walkers[1]);
    EXPECT_LT(glm::distance(walkers[1]->TargetPosition(), Place(*q, 6)), 1e-4f);
}

// A place left empty is not refilled until another cycle finishes. The second event takes the line
// from 6 to 5 and the walker, now heading for the head, brings it back to 6: one refill for one
// departure.
TEST_F(BeggarZoneQueueTest, WithNobodyHeadingThereTheLineShortensUntilALaterRefill) {
    BeggarZoneQueue* q = MakeQueue({{"UnitsOnScene", 8}});
    AiHomelessNPCUnit* walker = Walkers(*q).front();
    Send(walker, {2, 0, 9}, {2, 0, 30});
    CycleFinished();
    EXPECT_EQ(q->Line().QueueOccupiedCount(), 6);

    w.Step();
    Send(walker, {2, 0, 9}, {0, 0, -5});
    CycleFinished();
    auto line = Occupiers(*q);
    ASSERT_EQ(line.size(), 6u);
    EXPECT_EQ(line.back(), walker);
    EXPECT_LT(glm::distance(walker->TargetPosition(), Place(*q, 5)), 1e-4f);
}

// From z = 0.4 the way to the road point at z = -11.1 runs straight through the head's place, so
// the departing NPC passes the heading test. It must be left out of the search, or the line would
// count 1 again.
TEST_F(BeggarZoneQueueTest, DepartingHeadIsNeverItsOwnRefill) {
    farEnd = {0, 0, 0.5f};  // one place
    roadA = {0, 0, -10};
    roadB = {0, 0, -12};
    BeggarZoneQueue* q = MakeQueue({{"UnitsOnScene", 1}});
    AiHomelessNPCUnit* only = Occupiers(*q).front();
    // Just behind the head's place: its way to the road passes the beggar's head spot.
    only->transform().SetPosition({0, 0, 0.4f});
    CycleFinished();
    EXPECT_EQ(q->Line().QueueOccupiedCount(), 0);
    EXPECT_GT(glm::dot(only->MoveDirection(), glm::vec3(0, 0, -1)), 0.99f);
}

TEST_F(BeggarZoneQueueTest, EveryTemplateIsUsedOnceBeforeAnyIsUsedAgain) {
    // A line of zero length has no places, which makes all nine units walkers.
    farEnd = head;  // no line: everyone walks
    BeggarZoneQueue* q =
        MakeQueue({{"UnitsOnScene", 9}, {"UnitPrefabs", {"NpcA", "NpcB", "NpcC"}}});
    ASSERT_EQ(q->ActiveUnits().size(), 9u);
    // ActiveUnits is cut into runs of three; each run must hold all three template names, in
    // whatever order.
    for (size_t round = 0; round < 3; ++round) {
        std::set<std::string> names;
        for (size_t i = 0; i < 3; ++i)
            names.insert(q->ActiveUnits()[round * 3 + i]->object().name());
        EXPECT_EQ(names.size(), 3u) << "round " << round;
    }
}

// 80 units are cut to 50 and the spacing is raised to 0.5, which gives 10 places: 9 x 0.5 = 4.5 is
// short of 5, while 10 x 0.5 is not.
TEST_F(BeggarZoneQueueTest, SettingsOutsideTheirRangeAreClamped) {
    BeggarZoneQueue* q = MakeQueue({{"UnitsOnScene", 80}, {"QueueSpacing", 0.1}});
    EXPECT_EQ(q->UnitsOnScene(), 50);
    EXPECT_EQ(q->Line().QueueTotalCapacity(), 10);  // at 0.5 m
}

TEST_F(BeggarZoneQueueTest, DestroyedQueueStopsListening) {
    BeggarZoneQueue* q = MakeQueue({{"UnitsOnScene", 7}});
    auto maps = w.Get<MapsModel>();
    // The count without the queue's own listener, taken while the queue is still alive.
    const size_t others = maps->OnFacilityProcessingFinished.Count() - 1;
    engine::Object::Destroy(&q->object());
    // The destruction is given a frame to take effect; q must not be used after it.
    w.Step();
    EXPECT_EQ(maps->OnFacilityProcessingFinished.Count(), others);
    // With the queue gone, raising the event must reach no dead listener.
    CycleFinished();
    w.Step();
}

}  // namespace
