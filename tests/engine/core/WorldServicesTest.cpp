/*
 * Checks the lifetime of services a World makes and holds by type. A service is created on first
 * request, found again by its type, and destroyed after the scenes, newest first. Destructors and
 * OnDestroy write to a shared log, whose order is then compared once the World's inner block has
 * closed.
 */
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Global because entries are written while a World is being destroyed; the fixture clears it
// before each test.
std::vector<std::string> g_log;

struct Plain {
    int value = 0;
};

// Has no default constructor, so Service must pass the World in.
struct TakesWorld {
    explicit TakesWorld(World& w) : world(&w) {}
    World* world;
};

// Notes when it goes.
template <int N>
struct Noted {
    ~Noted() { g_log.push_back("service " + std::to_string(N)); }
};

struct Late {
    ~Late() { g_log.push_back("late"); }
};
// Asks for a service that went before it while the World goes.
struct AsksOnTheWayOut {
    explicit AsksOnTheWayOut(World& w) : world(w) {}
    ~AsksOnTheWayOut() {
        world.Service<Late>();
        g_log.push_back("asked");
    }
    World& world;
};

class SeesServices : public Component {
protected:
    // Uses TryService, which makes nothing, so the check cannot create the services it is looking
    // for.
    void OnDestroy() override {
        const bool both =
            object().world().TryService<Noted<1>>() && object().world().TryService<Noted<2>>();
        g_log.push_back(both ? "component with services" : "component without services");
    }
};

class WorldServicesTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
};

}  // namespace

TEST_F(WorldServicesTest, AServiceIsMadeOnceOnFirstUseAndFoundByType) {
    World world;
    // Looking does not create: null until Service is called.
    EXPECT_EQ(world.TryService<Plain>(), nullptr);
    Plain& made = world.Service<Plain>();
    made.value = 7;
    EXPECT_EQ(&world.Service<Plain>(), &made);
    EXPECT_EQ(world.TryService<Plain>(), &made);
    EXPECT_EQ(world.Service<TakesWorld>().world, &world);

    Plain& owned = world.Own(std::make_unique<Plain>());
    EXPECT_EQ(world.TryService<Plain>(), &owned);  // the newest of a type
}

TEST_F(WorldServicesTest, ServicesGoAfterTheScenesNewestFirst) {
    {
        World world;
        world.Service<Noted<1>>();
        // Added between the two services, yet its entry must come before both: scenes go first
        // whatever the creation order.
        world.CreateObject("Thing")->AddComponent<SeesServices>();
        world.Service<Noted<2>>();
    }
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"component with services", "service 2", "service 1"}));
}

TEST_F(WorldServicesTest, AServiceAskedForWhileTheWorldGoesIsMadeAnewAndGoesToo) {
    {
        World world;
        // Made first so that it goes last, when Late has already gone and its request needs a new
        // one.
        world.Service<AsksOnTheWayOut>();
        world.Service<Late>();
    }
    // Late goes first (newest first), is made again by the asking one, and goes last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late", "asked", "late"}));
}

TEST_F(WorldServicesTest, AWeakServiceReadsEmptyOnceItsWorldIsGone) {
    std::weak_ptr<Plain> weak;
    {
        World world;
        // Also makes the service on first use, so the pointer is live straight away without a
        // Service call.
        weak = world.WeakService<Plain>();
        ASSERT_FALSE(weak.expired());
        EXPECT_EQ(weak.lock().get(), world.TryService<Plain>());
    }
    EXPECT_TRUE(weak.expired());
}
