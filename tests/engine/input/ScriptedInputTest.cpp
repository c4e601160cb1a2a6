/*
 * Checks that a JSON timeline of touches, taps and keys is parsed strictly and then played back at
 * the right game time. The parsing tests look at the events or the error text alone. The playback
 * tests install an InputSystem in a world, add the parsed timeline as a source, step at 60 frames
 * a second and read the result through the static Input calls. The source has to be added before
 * the stepping starts, since event times are compared with frames counted from the first step.
 */
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ScriptedInputTest, MalformedTimelinesNameTheEvent) {
    // The finger numbers probe narrowing as well as range: 4294967296 and -4294967296 would both
    // become 0 if cut to 32 bits, and 18446744073709551616 is one more than 64 bits can hold. The
    // coordinates 1e300 and -1e39 lie beyond a float's limit of about 3.4e38. Event numbers in the
    // messages count from 0.
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"[]", "expected {\"events\""},
        {R"({"events": [{"t": 1, "down": [1, 2]}, {"down": [1, 2]}]})", "event 1: needs a time"},
        {R"({"events": [{"t": 1, "down": [1]}]})", "event 0: \"down\" needs [x, y]"},
        {R"({"events": [{"t": 2, "up": [1, 2]}, {"t": 1, "up": [1, 2]}]})",
         "event 1: times must not go backwards"},
        {R"({"events": [{"t": 1, "tap": ""}]})", "event 0: \"tap\" needs the name"},
        {R"({"events": [{"t": 1, "down": [1, 2], "up": [1, 2]}]})", "event 0: needs exactly one"},
        {R"({"events": [{"t": 1, "down": [1, 2], "finger": 12}]})",
         "event 0: \"finger\" must be 0 to 9"},
        {R"({"events": [{"t": 1, "down": [1, 2], "finger": 4294967296}]})",
         "event 0: \"finger\" must be 0 to 9"},
        {R"({"events": [{"t": 1, "down": [1, 2]}, {"t": 1, "up": [1, 2], "finger": 18446744073709551615}]})",
         "event 1: \"finger\" must be 0 to 9"},
        {R"({"events": [{"t": 1, "down": [1, 2], "finger": 18446744073709551616}]})",
         "event 0: \"finger\" must be 0 to 9"},
        {R"({"events": [{"t": 1, "down": [1, 2], "finger": -1}]})",
         "event 0: \"finger\" must be 0 to 9"},
        {R"({"events": [{"t": 1, "down": [1, 2], "finger": -4294967296}]})",
         "event 0: \"finger\" must be 0 to 9"},
        {R"({"events": [{"t": 1, "down": [1, 2], "finger": 1.5}]})",
         "event 0: \"finger\" must be 0 to 9"},
        {R"({"events": [{"t": 1, "down": [1, 2], "finger": "1"}]})",
         "event 0: \"finger\" must be 0 to 9"},
        {R"({"events": [{"t": 1, "down": [1e300, 2]}]})", "event 0: \"down\" needs [x, y]"},
        {R"({"events": [{"t": 1, "down": [1, 2]}, {"t": 1, "move": [1, -1e39]}]})",
         "event 1: \"move\" needs [x, y]"},
        {R"({"events": [{"t": 1, "up": [1, "2"]}]})", "event 0: \"up\" needs [x, y]"},
        {R"({"events": [{"t": "1", "up": [1, 2]}]})", "event 0: needs a time"},
        {R"({"events": [{"t": -0.5, "up": [1, 2]}]})", "event 0: \"t\" must be a time"},
        {"{oops", "not valid JSON"},
    };
    for (auto& c : cases) {
        std::vector<ScriptedInput::Event> events;
        std::string error;
        EXPECT_FALSE(ScriptedInput::Parse(c.text, events, error)) << c.text;
        // Looks for a part of the message, so the text around it may change freely.
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

TEST(ScriptedInputTest, FingersAndCoordinatesInRangeAreKeptExactly) {
    // These sit just inside the limits: finger 9 is the highest, 3e38 still fits a float, and
    // negative positions are allowed. A missing finger means 0.
    struct Case {
        const char* text;
        int finger;
        glm::vec2 position;
    } cases[] = {
        {R"({"events": [{"t": 0, "down": [0, 0]}]})", 0, {0, 0}},
        {R"({"events": [{"t": 0, "down": [-5, 1280], "finger": 9}]})", 9, {-5, 1280}},
        {R"({"events": [{"t": 0, "move": [360.5, 3e38], "finger": 0}]})", 0, {360.5f, 3e38f}},
        {R"({"events": [{"t": 0, "up": [1, 2], "finger": 3}]})", 3, {1, 2}},
    };
    for (const auto& c : cases) {
        std::vector<ScriptedInput::Event> events;
        std::string error;
        ASSERT_TRUE(ScriptedInput::Parse(c.text, events, error)) << c.text << ": " << error;
        // Must stop the test on failure, because events[0] is read next.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].finger, c.finger) << c.text;
        EXPECT_EQ(events[0].position, c.position) << c.text;
    }
}

TEST(ScriptedInputTest, EventsArriveAtTheirGameTimeWithPhases) {
    World world;
    auto& input = InputSystem::Install(world);
    std::vector<ScriptedInput::Event> events;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(
        R"({"events": [{"t": 0.05, "down": [10, 20]}, {"t": 0.1, "move": [10, 40]},
        {"t": 0.2, "up": [10, 40]}, {"t": 0.2, "key": "Escape"}]})",
        events, error));
    // The timeline has no tap, so no function for finding objects is needed.
    input.AddSource(std::make_shared<ScriptedInput>(events, nullptr));
    std::vector<std::pair<int64_t, TouchPhase>> seen;
    bool escape = false;
    for (int i = 0; i < 20; ++i) {
        world.Step(1.0 / 60);
        if (Input::touchCount() > 0) seen.push_back({Time::frameCount(), Input::GetTouch(0).phase});
        // Latched, so the check doesn't depend on which frame the key press lands in.
        escape = escape || Input::GetKeyDown("Escape");
    }
    ASSERT_FALSE(seen.empty());
    // At 60 frames a second, 0.05 s is frame 3. The next entries are frames 4 to 6, so seen[1]
    // falls between events and seen[3] is the move at 0.1 s. The finger lifts at 0.2 s, and the
    // last entry is that Ended frame.
    EXPECT_EQ(seen.front(), (std::pair<int64_t, TouchPhase>{3, TouchPhase::Began}));
    EXPECT_EQ(seen[1].second, TouchPhase::Stationary);
    EXPECT_EQ(seen[3].second, TouchPhase::Moved);
    EXPECT_EQ(seen.back().second, TouchPhase::Ended);
    EXPECT_TRUE(escape);
}

TEST(ScriptedInputTest, KeyDownHoldsTheKeyUntilKeyUp) {
    World world;
    auto& input = InputSystem::Install(world);
    std::vector<ScriptedInput::Event> events;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(
        R"({"events": [{"t": 0.05, "keydown": "W"}, {"t": 0.5, "keyup": "W"}]})", events, error))
        << error;
    input.AddSource(std::make_shared<ScriptedInput>(events, nullptr));
    int held = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step(1.0 / 60);
        held += Input::GetKey("W") ? 1 : 0;
    }
    // The key is down for 0.45 s, which is 27 frames; the range leaves room for rounding at either
    // end.
    EXPECT_GE(held, 25);
    EXPECT_LE(held, 28);
    EXPECT_FALSE(Input::GetKey("W"));
}

TEST(ScriptedInputTest, TapOnAnObjectThatNeverAppearsFailsWithItsIndexAndFreesLaterEvents) {
    World world;
    auto& input = InputSystem::Install(world);
    std::vector<ScriptedInput::Event> events;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(
        R"({"events": [{"t": 0, "key": "A"}, {"t": 0.1, "tap": "Missing"}, {"t": 0.2, "key": "B"}]})",
        events, error));
    std::vector<std::string> failures;
    // This copy reports its failures, while the second one has no callback and is kept to ask
    // whether it finished. Both look up objects with a function that finds nothing, so the tap can
    // never succeed.
    input.AddSource(std::make_shared<ScriptedInput>(
        events, [](const std::string&) { return std::nullopt; },
        [&](const std::string& message) { failures.push_back(message); }));
    auto script =
        std::make_shared<ScriptedInput>(events, [](const std::string&) { return std::nullopt; });
    input.AddSource(script);
    bool laterKey = false;
    // Runs one second past the longest wait for a tap, so the event after it has time to play.
    const int frames = static_cast<int>((ScriptedInput::kTapWait + 1.0) * 60);
    for (int i = 0; i < frames; ++i) {
        world.Step(1.0 / 60);
        laterKey = laterKey || Input::GetKeyDown("B");
    }
    // One message in total: the tap is given up once, not reported again on later frames.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("event 1"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("Missing"), std::string::npos) << failures[0];
    EXPECT_TRUE(laterKey);
    EXPECT_TRUE(script->finished());
}
