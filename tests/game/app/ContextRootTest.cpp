/*
 * Checks that a context root starts its context as soon as the component is added, and that two
 * cross-context singletons depending on each other resolve correctly. Each singleton has the other
 * filled in through Inject and counts its PostConstruct calls. Destroying the root's object must
 * take the bindings with it.
 */
#include "game/app/AContextRoot.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct Progression;
// Two singletons that ask for each other, as the maps and progression models do.
struct Maps {
    // A plain pointer, so the two singletons do not keep each other alive through the cycle.
    Progression* progression = nullptr;
    int constructed = 0;
    void Inject(engine::Injector& i) { i.Into(progression); }
    void PostConstruct() { ++constructed; }
};
struct Progression {
    Maps* maps = nullptr;
    int constructed = 0;
    void Inject(engine::Injector& i) { i.Into(maps); }
    void PostConstruct() { ++constructed; }
};

class CycleContext : public engine::Context {
public:
    static constexpr const char* Name = "CycleContext";
    using engine::Context::Context;
    int launches = 0;

protected:
    void MapBindings() override {
        Bind<Maps>().ToSingleton().CrossContext();
        Bind<Progression>().ToSingleton().CrossContext();
    }
    void OnLaunch() override { ++launches; }
};

class CycleRoot : public AContextRoot<CycleContext> {};

TEST(ContextRootTest, StartsAndLaunchesItsContextWhenCreatedWithItselfAsView) {
    engine::World world;
    engine::Object* obj = world.CreateObject("Root");
    CycleRoot* root = obj->AddComponent<CycleRoot>();
    ASSERT_NE(root->context(), nullptr);
    // The flags leave mapping and launching to the caller, yet the context is already started and
    // launched once with no frame stepped: the root does this itself while being added.
    EXPECT_EQ(root->context()->flags(), engine::ManualMapping | engine::ManualLaunch);
    EXPECT_TRUE(root->context()->started());
    EXPECT_EQ(root->context()->launches, 1);
    EXPECT_EQ(root->context()->GetContextView(), obj);
}

TEST(ContextRootTest, SingletonsInACycleGetEachOtherOnceAndGoWithTheirContext) {
    engine::World world;
    engine::Object* obj = world.CreateObject("Root");
    obj->AddComponent<CycleRoot>();

    auto maps = engine::Injector::Global().Get<Maps>();
    auto progression = engine::Injector::Global().Get<Progression>();
    ASSERT_TRUE(maps && progression);
    // Comparing addresses shows that each side received the shared instance. A count of one each
    // shows that the cycle neither built a second copy nor ran PostConstruct again.
    EXPECT_EQ(maps->progression, progression.get());
    EXPECT_EQ(progression->maps, maps.get());
    EXPECT_EQ(maps->constructed, 1);
    EXPECT_EQ(progression->constructed, 1);

    engine::Object::Destroy(obj);
    // The frame lets the destruction take effect. The local handles are still held here, so the
    // null result shows that the binding has gone, whatever the lifetime of the object.
    world.Step(1.0 / 60.0);
    EXPECT_EQ(engine::Injector::Global().Get<Maps>(), nullptr);
    EXPECT_TRUE(engine::Injector::CrossContext().empty());
}

}  // namespace
}  // namespace game
