/*
 * Checks that World::FindAll returns matching components in the order they were created, whichever
 * type is asked for. The first searches run before more components are added, hidden and
 * destroyed, so later results must follow those changes rather than repeat the first answer.
 */
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Not a Component itself, so searching by it must find components through a second base class.
class Tagged {
public:
    virtual ~Tagged() = default;
};
class Zone : public Component {};
class NamedZone : public Zone, public Tagged {};
class Other : public Component, public Tagged {};

TEST(WorldSearchTest, FindAllKeepsCreationOrderAsComponentsComeAndGoAfterTheFirstSearch) {
    World world;
    auto* zone = world.CreateObject("a")->AddComponent<Zone>();
    auto* other = world.CreateObject("b")->AddComponent<Other>();
    Object* namedObject = world.CreateObject("c");
    auto* named = namedObject->AddComponent<NamedZone>();
    EXPECT_EQ(world.FindAll<Zone>(), (std::vector<Zone*>{zone, named}));
    EXPECT_EQ(world.FindAll<Tagged>(), (std::vector<Tagged*>{other, named}));

    Object* gone = world.CreateObject("d");
    gone->AddComponent<Zone>();
    auto* laterNamed = world.CreateObject("e")->AddComponent<NamedZone>();
    // A second one on an older object comes after everything made before it.
    auto* second = namedObject->AddComponent<Zone>();
    Object* hidden = world.CreateObject("f");
    hidden->AddComponent<Other>();
    // Components on an inactive object are left out until it is active again.
    hidden->SetActive(false);
    Object::Destroy(gone);
    world.Step(1.0 / 60);

    EXPECT_EQ(world.FindAll<Zone>(), (std::vector<Zone*>{zone, named, laterNamed, second}));
    EXPECT_EQ(world.FindAll<Tagged>(), (std::vector<Tagged*>{other, named, laterNamed}));
    EXPECT_EQ(world.FindAll<Other>(), (std::vector<Other*>{other}));
    hidden->SetActive(true);
    EXPECT_EQ(world.FindAll<Other>().size(), 2u);
    // No step follows: a destroyed component drops out of the results at once, while the other
    // Zone on the same object stays.
    Object::Destroy(named);
    EXPECT_EQ(world.FindAll<Zone>(), (std::vector<Zone*>{zone, laterNamed, second}));
}

}  // namespace
