/*
 * Checks point, circle and ray queries against a fixed scene of three colliders on different
 * layers. Results are turned into object names, so a comparison covers both which colliders were
 * found and their order. Queries work on the ground plane and ignore height. None of the tests
 * runs a frame, so the queries must see the objects as they currently stand.
 */
#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsQueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // The zone covers -1 to 1 in x and z, the wall's near face is at x = 4.9, and the post is
        // a circle of radius 0.5 around z = 5. The order of creation here is the order that
        // results are expected in.
        zone = Zone("Zone", {0, 0, 0});
        zone->SetLayer(3);
        wall = BoxWall({5, 0, 0}, {0.2f, 10});
        wall->SetLayer(0);
        post = world.CreateObject("Post");
        post->transform().SetPosition({0, 0, 5});
        post->AddComponent<CircleCollider>()->SetRadius(0.5f);
        post->SetLayer(1);
        physics = &PhysicsWorld::Current();
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->object().name());
        return out;
    }

    Object* zone = nullptr;
    Object* wall = nullptr;
    Object* post = nullptr;
    PhysicsWorld* physics = nullptr;
};

TEST_F(PhysicsQueryTest, OverlapPointFiltersByLayerAndTriggers) {
    using Names_ = std::vector<std::string>;
    // The height of 7 is far above the zone, yet the point still counts as inside.
    EXPECT_EQ(Names(physics->OverlapPoint({0.5f, 7, 0.5f})), Names_{"Zone"});
    EXPECT_EQ(Names(physics->OverlapPoint({0.5f, 0, 0.5f}, AllLayers, false)), Names_{});
    // A layer mask has one bit per layer, so 1u << 3 picks the zone's layer.
    EXPECT_EQ(Names(physics->OverlapPoint({0.5f, 0, 0.5f}, 1u << 3)), Names_{"Zone"});
    EXPECT_EQ(Names(physics->OverlapPoint({0.5f, 0, 0.5f}, 1u << 0)), Names_{});
    EXPECT_EQ(Names(physics->OverlapPoint({0.2f, 0, 5.2f})), Names_{"Post"});
    EXPECT_EQ(Names(physics->OverlapPoint({3, 0, 3})), Names_{});
}

TEST_F(PhysicsQueryTest, OverlapCircleFindsEveryColliderItTouchesInCreationOrder) {
    using Names_ = std::vector<std::string>;
    // The circle spans z from 0.5 to 5.5, so it reaches the zone's edge at 1 and the post's at
    // 4.5.
    EXPECT_EQ(Names(physics->OverlapCircle({0, 0, 3}, 2.5f)), (Names_{"Zone", "Post"}));
    EXPECT_EQ(Names(physics->OverlapCircle({0, 0, 3}, 2.5f, AllLayers, false)), Names_{"Post"});
    // The wall's face is 0.9 away, between the two radii tried.
    EXPECT_EQ(Names(physics->OverlapCircle({4, 0, 0}, 0.95f)), Names_{"Wall"});
    EXPECT_EQ(Names(physics->OverlapCircle({4, 0, 0}, 0.85f)), Names_{});
}

TEST_F(PhysicsQueryTest, RaycastHitsTheNearestSolidColliderOnTheGround) {
    RaycastHit hit;
    // The direction is flattened and normalised: (2, 9, 0) acts as +x, and its length doesn't
    // stretch the distance. The ray passes through the zone because triggers are skipped by
    // default, and the hit keeps the start's height.
    ASSERT_TRUE(physics->Raycast({-5, 1.5f, 0}, {2, 9, 0}, 20, hit));
    EXPECT_EQ(hit.collider->object().name(), "Wall");
    EXPECT_NEAR(hit.point.x, 4.9f, 1e-4f);
    EXPECT_EQ(hit.point.y, 1.5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.distance, 9.9f, 1e-4f);

    // With triggers included, the zone's edge at x = -1 comes first, 4 units from the start.
    ASSERT_TRUE(physics->Raycast({-5, 0, 0}, {1, 0, 0}, 20, hit, AllLayers, true));
    EXPECT_EQ(hit.collider->object().name(), "Zone");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
}

TEST_F(PhysicsQueryTest, RaycastMissesWhatItCannotReach) {
    RaycastHit hit;
    // Stops 0.1 short of the wall, which is 9.9 away.
    EXPECT_FALSE(physics->Raycast({-5, 0, 0}, {1, 0, 0}, 9.8f, hit));
    EXPECT_FALSE(physics->Raycast({-5, 0, 0}, {1, 0, 0}, 20, hit, ~(1u << 0)));
    // A vertical ray has no direction left on the ground plane, so it hits nothing.
    EXPECT_FALSE(physics->Raycast({-5, 0, 0}, {0, 1, 0}, 20, hit));
    EXPECT_FALSE(physics->Raycast({-5, 0, 0}, {1, 0, 0}, 0, hit));
    EXPECT_FALSE(physics->Raycast({-5, 0, 0}, {-1, 0, 0}, 20, hit));
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    wall->transform().SetPosition({-20, 0, 0});
    EXPECT_EQ(Names(physics->OverlapPoint({-20, 0, 0})), std::vector<std::string>{"Wall"});
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_TRUE(physics->OverlapPoint({0, 0, 0}).empty());
}

}  // namespace
