/*
 * Checks that Event finds handlers by target and member function, and that changes made during
 * Raise follow fixed rules, then tests the seeded Random. Listener logs its id times 100 plus the
 * value, so one number tells who ran and with what.
 */
#include "engine/core/Event.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <set>

using namespace engine;

namespace {
struct Listener {
    std::vector<int>* log;
    int id;
    Event<int>* event = nullptr;
    void On(int v) {
        log->push_back(id * 100 + v);
        if (event) event->Remove<&Listener::On>(this);
    }
};
}  // namespace

TEST(EventTest, RemoveThenAddAgainMatchesTargetAndFunction) {
    std::vector<int> log;
    Event<int> e;
    Listener a{&log, 1}, b{&log, 2};
    e.Add<&Listener::On>(&a);
    e.Add<&Listener::On>(&b);
    e.Remove<&Listener::On>(&a);
    e.Add<&Listener::On>(&a);
    e.Raise(5);
    // Adding again puts the handler at the end, so b logs 205 before a logs 105.
    EXPECT_EQ(log, (std::vector<int>{205, 105}));
}

TEST(EventTest, HandlersRemovedDuringRaiseAreSkippedAddedOnesWait) {
    std::vector<int> log;
    Event<int> e;
    Listener a{&log, 1}, b{&log, 2};
    a.event = &e;  // a removes itself and b
    // This lambda is filed under a as its target. During the first Raise it removes b before b's
    // turn and adds a handler that must wait, so only 1 is logged.
    e.Add(&a, [&](int v) {
        log.push_back(v);
        e.Remove<&Listener::On>(&b);
        e.Add<&Listener::On>(&a);
    });
    e.Add<&Listener::On>(&b);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{1}));
    // Takes away both the lambda and the member handler, since both have a as target.
    e.RemoveAll(&a);
    e.Raise(2);
    EXPECT_TRUE(log.size() == 1);
}

TEST(RandomTest, SeededRunsRepeatAndRangesHoldTheirBounds) {
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10));
    Random::Seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 10), first[i]);
    std::set<int> seen(first.begin(), first.end());
    EXPECT_EQ(*seen.begin(), 0);
    // The integer range leaves out its upper bound, so 9 is the largest draw; an empty range gives
    // its lower bound.
    EXPECT_EQ(*seen.rbegin(), 9);
    EXPECT_EQ(Random::Range(3, 3), 3);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        glm::vec2 p = Random::InsideUnitCircle();
        EXPECT_LE(p.x * p.x + p.y * p.y, 1.0001f);
    }
}
