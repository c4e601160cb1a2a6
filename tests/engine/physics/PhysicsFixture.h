/*
 * Gives the physics tests a world, a fixed frame length and helpers that build zones, units and
 * walls. Helpers that make zones and units also attach a component that writes trigger reports to
 * a log owned by the fixture, and units carry a second component that drives their controller. A
 * test builds its objects, calls Frames() to let physics run, then takes the log or reads
 * positions. Sizes given as two numbers are x and z, since physics works on the ground plane.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WallChain.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace physics_test {

using Reports = std::vector<std::string>;

// Writes "Self+Other" for each entry its object is told of, "Self-Other" for exits.
class TriggerLog : public engine::Component {
public:
    // Must be set before the first report arrives, as the handlers use it unchecked; Logged() does
    // this.
    Reports* log = nullptr;
    void OnTriggerEnter(engine::Collider& other) override {
        log->push_back(object().name() + "+" + other.object().name());
    }
    void OnTriggerExit(engine::Collider& other) override {
        log->push_back(object().name() + "-" + other.object().name());
    }
};

// Moves its object's controller at a steady velocity (world units per second).
class Walker : public engine::Component {
public:
    glm::vec3 velocity{0.0f};

protected:
    void Update() override {
        // Looked up on each update, so a unit without a controller just stands still.
        if (auto* cc = object().GetComponent<engine::CharacterController>())
            cc->Move(velocity * engine::Time::deltaTime());
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    Reports TakeLog() {
        Reports out = std::move(log);
        // A moved-from vector may hold anything, so it is cleared to start the next round of
        // reports empty.
        log.clear();
        return out;
    }

    // Adds a new logger on each call, so an object logged twice writes each of its reports twice.
    engine::Object* Logged(engine::Object* obj) {
        obj->AddComponent<TriggerLog>()->log = &log;
        return obj;
    }
    // A trigger box of size x by z around pos.
    engine::Object* Zone(const std::string& name, glm::vec3 pos, glm::vec2 size = {2.0f, 2.0f}) {
        engine::Object* zone = world.CreateObject(name);
        zone->transform().SetPosition(pos);
        auto* box = zone->AddComponent<engine::BoxCollider>();
        // size.y becomes the depth along z; the height of 1 plays no part in overlaps.
        box->SetSize({size.x, 1.0f, size.y});
        box->SetTrigger(true);
        return Logged(zone);
    }
    engine::Object* Unit(const std::string& name, glm::vec3 pos, float radius = 0.5f) {
        engine::Object* unit = world.CreateObject(name);
        unit->transform().SetPosition(pos);
        unit->AddComponent<engine::CharacterController>()->SetRadius(radius);
        unit->AddComponent<Walker>();
        return Logged(unit);
    }
    // A solid box, turned by yaw degrees about +Y.
    engine::Object* BoxWall(glm::vec3 pos, glm::vec2 size, float yawDegrees = 0.0f) {
        engine::Object* wall = world.CreateObject("Wall");
        wall->transform().SetPosition(pos);
        wall->transform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        wall->AddComponent<engine::BoxCollider>()->SetSize({size.x, 1.0f, size.y});
        return wall;
    }
    engine::Object* ChainWall(std::vector<glm::vec3> points, bool loop = false) {
        engine::Object* wall = world.CreateObject("Wall");
        // The object stays at the origin, so the points can be read as world positions.
        wall->AddComponent<engine::WallChain>()->SetPoints(std::move(points), loop);
        return wall;
    }
    // The unit must come from Unit(), which adds the Walker. The velocity holds until it is set
    // again.
    static void Walk(engine::Object* unit, glm::vec3 velocity) {
        unit->GetComponent<Walker>()->velocity = velocity;
    }
    static engine::CharacterController* Controller(engine::Object* unit) {
        return unit->GetComponent<engine::CharacterController>();
    }

    Reports log;  // outlives the world whose components write to it
    // Declared last because members are destroyed in reverse order, so the world goes first.
    engine::World world;
};

}  // namespace physics_test
