/*
 * Checks that physics components read from JSON object data get the right field values, and that
 * bad data is reported clearly. Each test reads an object through one helper, which builds it with
 * the lifecycle held back and then runs its creation. After that the object behaves like one built
 * in code, so tests can query the physics world or walk a unit past it.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/data/ObjectReader.h"

#include <nlohmann/json.hpp>

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsDataTest : public PhysicsFixture {
protected:
    Object* Read(const char* text) {
        // The lifecycle is held back until the fields are read and references between objects are
        // resolved; RunCreation() then starts the finished object.
        world.SuspendLifecycle();
        LoadContext ctx;
        Object* obj = nullptr;
        try {
            obj = ObjectReader::ReadObject(nlohmann::json::parse(text), nullptr, nullptr, ctx, "");
            ObjectReader::ResolveFixups(ctx);
        } catch (...) {
            // Needed on this path too, or the world would stay suspended after bad data. The
            // exception goes on to the test, which may expect it.
            world.ResumeLifecycle();
            throw;
        }
        world.ResumeLifecycle();
        world.RunCreation(*obj);
        return obj;
    }
};

TEST_F(PhysicsDataTest, SceneFilesSetEveryPhysicsField) {
    Object* obj = Read(R"({"name": "Thing", "components": [
        {"type": "BoxCollider", "Size": [2, 1, 3], "Center": [1, 0, 0.5], "IsTrigger": true},
        {"type": "CircleCollider", "Radius": 2},
        {"type": "CapsuleCollider", "Radius": 0.4, "Height": 1.5},
        {"type": "Rigidbody", "BodyType": "Kinematic", "FixedRotation": true, "LinearDamping": 0.5, "CanSleep": false}],
        "children": [
        {"name": "Unit", "components": [{"type": "CharacterController", "Radius": 0.3, "Height": 1.8, "Center": [0, 0.9, 0]}]},
        {"name": "Room", "components": [{"type": "WallChain", "Points": [[0, 0, 0], [1, 0, 0], [1, 0, 1]], "Loop": true}]}]})");
    auto* box = obj->GetComponent<BoxCollider>();
    EXPECT_EQ(box->size(), glm::vec3(2, 1, 3));
    EXPECT_EQ(box->center(), glm::vec3(1, 0, 0.5f));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(obj->GetComponent<CircleCollider>()->radius(), 2.0f);
    EXPECT_EQ(obj->GetComponent<CapsuleCollider>()->radius(), 0.4f);
    EXPECT_EQ(obj->GetComponent<CapsuleCollider>()->height(), 1.5f);
    auto* body = obj->GetComponent<Rigidbody>();
    EXPECT_EQ(body->bodyType(), RigidbodyType::Kinematic);
    EXPECT_TRUE(body->fixedRotation());
    EXPECT_EQ(body->linearDamping(), 0.5f);
    EXPECT_FALSE(body->canSleep());
    auto* cc = obj->GetComponentInChildren<CharacterController>();
    EXPECT_EQ(cc->radius(), 0.3f);
    EXPECT_EQ(cc->height(), 1.8f);
    auto* room = obj->GetComponentInChildren<WallChain>();
    EXPECT_EQ(room->points().size(), 3u);
    EXPECT_TRUE(room->loop());
    // The box's centre is offset, so its trigger covers x in [0, 2].
    EXPECT_EQ(PhysicsWorld::Current().OverlapPoint({1.8f, 0, 0.5f}).front(), box);
}

TEST_F(PhysicsDataTest, UnknownBodyTypeIsADataErrorNamingTheField) {
    try {
        Read(R"({"name": "Crate", "components": [{"type": "Rigidbody", "BodyType": "Floaty"}]})");
        // Reached when nothing was thrown, which would otherwise let the test pass.
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("Rigidbody.BodyType"), std::string::npos) << e.what();
    }
}

TEST_F(PhysicsDataTest, ChainWithTooFewDistinctPointsMakesNoWallAndSaysSo) {
    std::vector<std::string> warnings;
    engine::Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    // Points 0.001 apart count as one, which leaves too few for a wall.
    Read(
        R"({"name": "Bad", "components": [{"type": "WallChain", "Points": [[0, 0, 0], [0.001, 0, 0]]}]})");
    // The sink writes to a local vector, so it is removed before that vector goes away.
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Bad\""), std::string::npos) << warnings[0];
    Object* unit = Unit("Unit", {-2, 0, 0});
    Walk(unit, {3, 0, 0});
    Frames(61);
    // The unit walked 3 units from -2, straight over the place where the chain would have stood.
    EXPECT_NEAR(unit->transform().position().x, 1.0f, 0.01f);
}

}  // namespace
