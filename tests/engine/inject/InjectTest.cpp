/*
 * Checks that singletons which inject each other are shared, and that dispatching a signal runs
 * the commands bound to it. A small context binds two models and two signals, and its commands
 * append to one global log, so the log shows which commands ran and in what order. The log is
 * emptied before each test. A context has to be started before instances are fetched from it, and
 * a test that ends up holding the two models must break their cycle by hand.
 */
#include "engine/core/World.h"
#include "engine/inject/Context.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Declared ahead because the two models point at each other, and ModelA needs just the name to
// hold a shared_ptr.
struct ModelB;
struct ModelA {
    std::shared_ptr<ModelB> b;
    // Counts PostConstruct() runs, so a cycle that initialised the model twice would show as 2.
    int constructed = 0;
    void Inject(Injector& i) { i.Into(b); }
    void PostConstruct() { ++constructed; }
};
struct ModelB {
    std::shared_ptr<ModelA> a;
    void Inject(Injector& i) { i.Into(a); }
};

class PingSignal : public Signal<int> {};
class StartSignal : public Signal<> {};

std::vector<std::string> g_log;

class Record : public PayloadCommand<int> {
public:
    void Execute() override { g_log.push_back("record " + std::to_string(payload)); }
};
class Hold : public Command {
public:
    std::shared_ptr<ModelA> model;
    void Inject(Injector& i) override { i.Into(model); }
    void Execute() override {
        g_log.push_back(model ? "hold" : "hold without model");
        // Stops the sequence here: After does not run until someone calls Release() on this
        // command.
        Retain();
    }
};
class After : public Command {
public:
    void Execute() override { g_log.push_back("after"); }
};

// Not an owner. It is set when the command executes and lets a test reach the held command after
// the context is gone.
Hold* g_holdCmd = nullptr;
class HoldTracked : public Hold {
public:
    void Execute() override {
        Hold::Execute();
        g_holdCmd = this;
    }
};

class TestContext : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        Bind<ModelA>().ToSingleton().CrossContext();
        Bind<ModelB>().ToSingleton().CrossContext();
        Bind<PingSignal>().ToSingleton();
        Bind<StartSignal>().ToSingleton();
        // Record is bound twice on purpose, so Dispatch(3) logs "record 3" two times.
        commandBinder().Bind<PingSignal>().To<Record>().To<Record>().InSequence();
        commandBinder().Bind<StartSignal>().To<HoldTracked>().To<After>().InSequence().Once();
    }
};

class InjectTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    World world;
};

}  // namespace

TEST_F(InjectTest, SingletonsInjectingEachOtherInACycleShareInstances) {
    TestContext ctx(world.CreateObject("Root"), ManualMapping | ManualLaunch);
    ctx.Start();
    auto a = ctx.GetInstance<ModelA>();
    auto b = ctx.GetInstance<ModelB>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->b, b);
    EXPECT_EQ(b->a, a);
    EXPECT_EQ(a->constructed, 1);
    EXPECT_EQ(Injector::Global().Get<ModelA>(), a);  // cross-context
    // The two hold each other: let go of the cycle, or neither is ever freed.
    a->b.reset();
}

TEST_F(InjectTest, EachDispatchMakesFreshCommandsWithThePayload) {
    TestContext ctx(world.CreateObject("Root"), ManualMapping | ManualLaunch);
    ctx.Start();
    auto ping = ctx.GetInstance<PingSignal>();
    ping->Dispatch(3);
    ping->Dispatch(4);
    EXPECT_EQ(g_log, (std::vector<std::string>{"record 3", "record 3", "record 4", "record 4"}));
}

TEST_F(InjectTest, AHeldSequenceOutlivesItsContextAndRunsOnce) {
    std::shared_ptr<StartSignal> start;
    {
        // Held by pointer in an inner scope so that the context dies while its sequence is still
        // waiting.
        auto ctx =
            std::make_unique<TestContext>(world.CreateObject("Root"), ManualMapping | ManualLaunch);
        ctx->Start();
        start = ctx->GetInstance<StartSignal>();
        start->Dispatch();
        start->Dispatch();  // once only
        EXPECT_EQ(g_log, (std::vector<std::string>{"hold"}));
        EXPECT_EQ(CommandSequence::RunningCount(), 1u);
    }
    ASSERT_NE(g_holdCmd, nullptr);
    // Taken before Release() lets the sequence finish, so the cycle can be broken below without
    // going through the raw command pointer.
    std::shared_ptr<ModelA> model = g_holdCmd->model;
    g_holdCmd->Release();
    EXPECT_EQ(g_log, (std::vector<std::string>{"hold", "after"}));
    EXPECT_EQ(CommandSequence::RunningCount(), 0u);
    EXPECT_EQ(Injector::Global().Get<ModelA>(), nullptr);  // its bindings went with it
    // The held command made the two models, which hold each other.
    ASSERT_TRUE(model);
    model->b.reset();
}

TEST_F(InjectTest, ListenersRunInSubscriptionOrderAndCanBeRemoved) {
    PingSignal s;
    std::vector<int> got;
    // The values don't matter: the addresses serve as keys for removing listeners.
    int owner1 = 0, owner2 = 0;
    s.AddListener(&owner1, [&](int v) { got.push_back(v); });
    s.AddListener(&owner2, [&](int v) { got.push_back(v * 10); });
    s.Dispatch(1);
    s.RemoveListeners(&owner1);
    // With owner1's listener gone, 2 adds just 20, after the 1 and 10 from the first dispatch.
    s.Dispatch(2);
    EXPECT_EQ(got, (std::vector<int>{1, 10, 20}));
}
