/*
 * Checks when trigger entries and exits are reported, to whom and in what order. Reports come out
 * of the physics step, so a test changes something, runs frames and compares the log, often
 * discarding earlier entries with TakeLog() first. Moving out of a zone reports an exit, while
 * switching a collider off or destroying its object doesn't. Changes that are undone before the
 * next step leave no trace.
 */
#include "PhysicsFixture.h"

#include <functional>

using namespace engine;
using namespace physics_test;

namespace {

class TriggerTest : public PhysicsFixture {};

TEST_F(TriggerTest, WalkingThroughAZoneReportsEntryAndExitOnceToBothObjects) {
    Zone("Zone", {0, 0, 0});
    Object* unit = Unit("Unit", {-4, 0, 0});
    Walk(unit, {3, 0, 0});
    // The unit touches the zone at x = -1.5 after 50 frames and leaves it at 1.5 after 110, so the
    // entry falls in this run and the exit in the next.
    Frames(60);
    EXPECT_EQ(TakeLog(), (Reports{"Zone+Unit", "Unit+Zone"}));
    Frames(120);
    EXPECT_EQ(TakeLog(), (Reports{"Zone-Unit", "Unit-Zone"}));
}

TEST_F(TriggerTest, EntryComesAtTheStepAfterTheMoveThatOverlaps) {
    Zone("Zone", {0, 0, 0});
    Object* unit = Unit("Unit", {-3, 0, 0});
    // The unit's edge is now at -0.7, inside the zone that starts at -1, but nothing is reported
    // until a step runs.
    unit->transform().SetPosition({-1.2f, 0, 0});
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(TakeLog(), (Reports{"Zone+Unit", "Unit+Zone"}));
}

TEST_F(TriggerTest, ExitsComeBeforeEntriesInTheOrderCollidersWereEnabled) {
    Zone("A", {0, 0, 0}, {4, 4});
    Zone("B", {10, 0, 0}, {4, 4});
    Object* first = Unit("U1", {0, 0, 0});
    Object* second = Unit("U2", {0, 0, 1});
    Frames(1);
    EXPECT_EQ(TakeLog(), (Reports{"A+U1", "U1+A", "A+U2", "U2+A"}));
    // Moved in the opposite order to their creation, to show that reports don't follow the order
    // of the moves.
    second->transform().SetPosition({10, 0, 1});
    first->transform().SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_EQ(TakeLog(), (Reports{"A-U1", "U1-A", "A-U2", "U2-A", "B+U1", "U1+B", "B+U2", "U2+B"}));
}

TEST_F(TriggerTest, ReportsGoToEveryEnabledComponentOfTheObject) {
    Object* zone = Zone("Zone", {0, 0, 0});
    // Zone() has already added one logger, so this makes two, and the third is disabled: two
    // "Zone+Unit" reports are expected, not one or three.
    Logged(zone);
    auto* off = zone->AddComponent<TriggerLog>();
    off->log = &log;
    off->SetEnabled(false);
    Unit("Unit", {0, 0, 0});
    Frames(1);
    EXPECT_EQ(TakeLog(), (Reports{"Zone+Unit", "Zone+Unit", "Unit+Zone"}));
}

// How a collider, its object or its body can be switched off and on again.
struct Switch {
    const char* name;
    // Switches one thing off or on and leaves the rest alone; each test must give the same result
    // for all the ways listed below.
    std::function<void(Object* zone, Object* unit, bool on)> apply;
};

void PrintTo(const Switch& s, std::ostream* os) {
    *os << s.name;
}

const Switch kSwitches[] = {
    {"ZoneTrigger",
     [](Object* z, Object*, bool on) { z->GetComponent<BoxCollider>()->SetEnabled(on); }},
    {"ZoneObject", [](Object* z, Object*, bool on) { z->SetActive(on); }},
    {"UnitController",
     [](Object*, Object* u, bool on) { u->GetComponent<CharacterController>()->SetEnabled(on); }},
    {"UnitObject", [](Object*, Object* u, bool on) { u->SetActive(on); }},
};

class TriggerSwitchTest : public PhysicsFixture, public ::testing::WithParamInterface<Switch> {};

TEST_P(TriggerSwitchTest, SwitchingOffReportsNoExitEvenAfterMovingAway) {
    Object* zone = Zone("Zone", {0, 0, 0});
    Object* unit = Unit("Unit", {0, 0, 0});
    Frames(2);
    // Discards the entry, so whatever is logged from here on comes from the switching.
    TakeLog();
    GetParam().apply(zone, unit, false);
    Frames(2);
    // The overlap really ends here, but the contact was already dropped while switched off, so
    // there is no exit left to report.
    unit->transform().SetPosition({20, 0, 0});
    Frames(2);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_P(TriggerSwitchTest, SwitchingOnOverAStandingUnitReportsAnEntryAtTheNextStep) {
    Object* zone = Zone("Zone", {0, 0, 0});
    Object* unit = Unit("Unit", {0, 0, 0});
    GetParam().apply(zone, unit, false);
    Frames(120);  // long enough for an idle body to fall asleep
    EXPECT_TRUE(log.empty());
    GetParam().apply(zone, unit, true);
    // Switching on reports nothing by itself; the entry waits for the step.
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(TakeLog(), (Reports{"Zone+Unit", "Unit+Zone"}));
}

TEST_P(TriggerSwitchTest, OffAndOnBetweenTwoStepsIsAsIfNeverOff) {
    Object* zone = Zone("Zone", {0, 0, 0});
    Object* unit = Unit("Unit", {0, 0, 0});
    Frames(1);
    TakeLog();
    GetParam().apply(zone, unit, false);
    // No step ran in between, so the overlap counts as unbroken: no exit and no second entry.
    GetParam().apply(zone, unit, true);
    Frames(3);
    EXPECT_TRUE(TakeLog().empty());
}

INSTANTIATE_TEST_SUITE_P(Switches, TriggerSwitchTest, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, DestroyingEitherObjectReportsNoExit) {
    for (bool destroyZone : {true, false}) {
        SCOPED_TRACE(destroyZone ? "zone destroyed" : "unit destroyed");
        Object* zone = Zone("Zone", {0, 0, 0});
        Object* unit = Unit("Unit", {0, 0, 0});
        Frames(1);
        TakeLog();
        Object::Destroy(destroyZone ? zone : unit);
        Frames(3);
        EXPECT_TRUE(TakeLog().empty());
        // Clears the other half of the pair, so the second pass starts with an empty world.
        Object::Destroy(destroyZone ? unit : zone);
        Frames(1);
    }
    // Neither order of destruction may leave a body behind in the physics world.
    EXPECT_EQ(PhysicsWorld::Current().bodyCount(), 0);
}

TEST_F(TriggerTest, TeleportReportsExitsAndEntriesByTheNewOverlapOnceReEnabled) {
    Zone("A", {0, 0, 0});
    Zone("B", {10, 0, 0});
    Object* unit = Unit("Unit", {0, 0, 0});
    Frames(1);
    TakeLog();

    Controller(unit)->SetEnabled(false);
    // Off and on without a step in between counts as never off, so the new overlaps are compared
    // with the old ones: A is left and B is entered.
    unit->transform().SetPosition({10, 0, 0});
    Controller(unit)->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(TakeLog(), (Reports{"A-Unit", "Unit-A", "B+Unit", "Unit+B"}));

    Controller(unit)->SetEnabled(false);
    // Still inside B, so the same off and on reports nothing this time.
    unit->transform().SetPosition({10.3f, 0, 0.2f});
    Controller(unit)->SetEnabled(true);
    Frames(2);
    EXPECT_TRUE(TakeLog().empty());
    // The new position stands; the controller doesn't return to where it was switched off.
    EXPECT_FLOAT_EQ(unit->transform().position().x, 10.3f);
}

TEST_F(TriggerTest, ControllerLeftOffAcrossAStepLeavesItsZoneWithoutAnExit) {
    Zone("A", {0, 0, 0});
    Zone("B", {10, 0, 0});
    Object* unit = Unit("Unit", {0, 0, 0});
    Frames(1);
    TakeLog();
    Controller(unit)->SetEnabled(false);
    // This step, run while the controller is off, is the difference from the teleport test: it
    // drops the contact with A, so no exit follows.
    Frames(1);
    unit->transform().SetPosition({10, 0, 0});
    Controller(unit)->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(TakeLog(), (Reports{"B+Unit", "Unit+B"}));
}

TEST_F(TriggerTest, OnlyDynamicBodiesTouchStaticTriggers) {
    struct Case {
        RigidbodyType type;
        bool touches;
    };
    for (Case c : {Case{RigidbodyType::Dynamic, true}, Case{RigidbodyType::Kinematic, false},
                   Case{RigidbodyType::Static, false}}) {
        SCOPED_TRACE(ToString(c.type));
        Object* zone = Zone("Zone", {0, 0, 0});
        Object* crate = Logged(world.CreateObject("Crate"));
        crate->transform().SetPosition({-5, 0, 0});
        crate->AddComponent<CircleCollider>();
        crate->AddComponent<Rigidbody>()->SetBodyType(c.type);
        for (int i = 0; i < 10; ++i) {
            // Goes from -5 to -0.5 in steps of half a unit and ends inside the zone. A touching
            // crate therefore gets one entry on each side, two reports, and no exit.
            crate->transform().SetPosition({-5.0f + 0.5f * static_cast<float>(i), 0, 0});
            Frames(1);
        }
        EXPECT_EQ(TakeLog().size(), c.touches ? 2u : 0u);
        Object::Destroy(zone);
        Object::Destroy(crate);
        Frames(1);
    }
}

TEST_F(TriggerTest, MovingKinematicTriggerFindsAStandingUnit) {
    Object* zone = Zone("Zone", {-6, 0, 0});
    zone->AddComponent<Rigidbody>()->SetBodyType(RigidbodyType::Kinematic);
    Unit("Unit", {0, 0, 0});
    // Six units in one second bring the zone from -6 to 0, over a unit that never moves itself.
    zone->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    Frames(60);
    EXPECT_EQ(TakeLog(), (Reports{"Zone+Unit", "Unit+Zone"}));
    EXPECT_NEAR(zone->transform().position().x, 0.0f, 0.01f);
}

TEST_F(TriggerTest, SleepingBodyEntersATriggerSwitchedOnOverIt) {
    Object* zone = Zone("Zone", {0, 0, 0});
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    Object* crate = Logged(world.CreateObject("Crate"));
    crate->AddComponent<CapsuleCollider>();
    auto* body = crate->AddComponent<Rigidbody>();
    body->Sleep();
    Frames(2);
    // Without this the test could pass with an awake body and prove nothing about sleeping ones.
    ASSERT_TRUE(body->IsSleeping());
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(TakeLog(), (Reports{"Zone+Crate", "Crate+Zone"}));
}

TEST_F(TriggerTest, UnitSwitchingToItsPlainColliderStaysInTheZoneWithoutAnExit) {
    Zone("Zone", {0, 0, 0});
    Object* unit = Unit("Unit", {0, 0, 0});
    auto* plain = unit->AddComponent<CapsuleCollider>();
    auto* body = unit->AddComponent<Rigidbody>();
    // The unit starts with its controller as the active collider; the plain collider is off and
    // its body asleep until the swap below.
    plain->SetEnabled(false);
    body->Sleep();
    Frames(1);
    EXPECT_EQ(TakeLog(), (Reports{"Zone+Unit", "Unit+Zone"}));

    // The swap happens between two steps, so the unit is never without a collider when physics
    // runs.
    Controller(unit)->SetEnabled(false);
    plain->SetEnabled(true);
    Frames(2);
    // The zone now sees the plain collider: a second entry of the same unit, no exit.
    EXPECT_EQ(TakeLog(), (Reports{"Zone+Unit", "Unit+Zone"}));
    EXPECT_EQ(unit->transform().position(), glm::vec3(0.0f));
}

TEST_F(TriggerTest, CollidersOfOneObjectNeitherTriggerNorPushEachOther) {
    Object* unit = Unit("Unit", {1, 0, 2});
    unit->AddComponent<CapsuleCollider>()->SetTrigger(true);
    unit->AddComponent<BoxCollider>();
    unit->AddComponent<Rigidbody>();
    // The colliders overlap from the start, so half a second of steps would show any report or any
    // push.
    Frames(30);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(unit->transform().position(), glm::vec3(1, 0, 2));
}

// Switches the other object's controller off when told of an entry.
class Bouncer : public Component {
public:
    // Acts while reports are still being given out, so it tests a change made in the middle of
    // delivery.
    void OnTriggerEnter(Collider& other) override {
        if (auto* cc = other.object().GetComponent<CharacterController>()) cc->SetEnabled(false);
    }
};

TEST_F(TriggerTest, HandlerSwitchingTheOtherColliderOffCancelsItsRemainingReports) {
    Object* zone = Zone("Zone", {0, 0, 0});
    zone->AddComponent<Bouncer>();
    Object* unit = Unit("Unit", {0, 0, 0});
    Frames(1);
    // The zone is told first. Its handler then switches the controller off, and the unit's own
    // report is dropped.
    EXPECT_EQ(TakeLog(), (Reports{"Zone+Unit"}));
    Frames(2);
    EXPECT_TRUE(TakeLog().empty());
    // A disabled component gets no reports, so the controller now stays on and both sides hear of
    // the entry.
    zone->GetComponent<Bouncer>()->SetEnabled(false);
    Controller(unit)->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(TakeLog(), (Reports{"Zone+Unit", "Unit+Zone"}));
}

TEST_F(TriggerTest, NothingHappensWhileGameTimeIsStopped) {
    Zone("Zone", {0, 0, 0});
    Object* unit = Unit("Unit", {-5, 0, 0});
    // At time scale 0 frames still run, but physics doesn't step, so the move into the zone goes
    // unnoticed.
    Time::SetTimeScale(0.0f);
    unit->transform().SetPosition({0, 0, 0});
    Frames(5);
    EXPECT_TRUE(log.empty());
    Time::SetTimeScale(1.0f);
    // The first step after time resumes finds the overlap, and the entry is reported once.
    Frames(1);
    EXPECT_EQ(TakeLog(), (Reports{"Zone+Unit", "Unit+Zone"}));
}

}  // namespace
