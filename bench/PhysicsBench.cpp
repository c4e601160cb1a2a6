/*
 * Measures one physics step at 60 Hz over walls, trigger zones and moving character controllers.
 * Each timed pass first moves the walkers and then steps the physics world directly instead of
 * through World::Step, so the time covers the moves and the step. Zones count their enter and exit
 * calls as they arrive, and the sum is read once after the loop.
 */
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts the reports a zone gets, as a zone's own handlers would look at them.
class ZoneCounter : public engine::Component {
public:
    int64_t reports = 0;
    void OnTriggerEnter(engine::Collider&) override { ++reports; }
    void OnTriggerExit(engine::Collider&) override { ++reports; }
};

// A map-sized town: a 10 × 10 grid of 10 m blocks with a wall along one side
// of each block (100 walls), a zone in 60 of the blocks, and 1 player and 30
// NPCs walking in slowly turning directions through the streets and zones.
class Town {
public:
    Town() {
        for (int i = 0; i < 100; ++i) {
            glm::vec3 corner = Corner(i);
            engine::Object* wall = world.CreateObject("Wall");
            // Columns alternate: even ones get a wall with its long side along x, odd ones the
            // same box turned 90 degrees to run along z.
            bool across = (i % 2) == 0;
            wall->transform().SetPosition(corner +
                                          (across ? glm::vec3(5, 0, 0) : glm::vec3(0, 0, 5)));
            wall->transform().SetRotation(
                glm::angleAxis(glm::radians(across ? 0.0f : 90.0f), glm::vec3(0, 1, 0)));
            wall->AddComponent<engine::BoxCollider>()->SetSize({8, 1, 0.3f});
        }
        for (int i = 0; i < 60; ++i) {
            engine::Object* zone = world.CreateObject("Zone");
            zone->transform().SetPosition(Corner(i) + glm::vec3(5, 0, 5));
            auto* box = zone->AddComponent<engine::BoxCollider>();
            box->SetSize({3, 1, 3});
            box->SetTrigger(true);
            counters.push_back(zone->AddComponent<ZoneCounter>());
        }
        for (int i = 0; i < 31; ++i) {
            engine::Object* unit = world.CreateObject(i == 0 ? "Player" : "Npc");
            // Every third block gets a unit, up to block 90. The first 20 start in blocks that
            // have a zone, 1 m off its centre on x and z.
            unit->transform().SetPosition(Corner(i * 3) + glm::vec3(4, 0, 6));
            walkers.push_back(unit->AddComponent<engine::CharacterController>());
        }
    }

    void Walk(float time) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            // Radians: directions turn by 0.3 per second, a full circle in about 21 s, and
            // neighbouring units are one radian apart.
            float heading = 0.3f * time + static_cast<float>(i);
            glm::vec3 dir(std::cos(heading), 0, std::sin(heading));
            walkers[i]->Move(dir * (i == 0 ? 5.0f : 1.5f) * kFrame);
        }
    }

    int64_t Reports() const {
        int64_t n = 0;
        for (auto* c : counters) n += c->reports;
        return n;
    }

    engine::World world;
    std::vector<engine::CharacterController*> walkers;
    std::vector<ZoneCounter*> counters;

private:
    static glm::vec3 Corner(int i) {
        // Row by row, ten to a row: block 37 has its corner at x = 20, z = -20.
        return {static_cast<float>(i % 10) * 10 - 50, 0, static_cast<float>(i / 10) * 10 - 50};
    }
};

void BM_PhysicsStepTown(benchmark::State& state) {
    Town town;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
    float time = 0;
    for (auto _ : state) {
        town.Walk(time);
        physics.Step(kFrame);
        time += kFrame;
    }
    state.counters["bodies"] = physics.bodyCount();
    // Enters and exits together, averaged over the timed steps.
    state.counters["reports/step"] = benchmark::Counter(static_cast<double>(town.Reports()) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStepTown);

}  // namespace

BENCHMARK_MAIN();
