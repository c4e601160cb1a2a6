/*
 * Checks a screen that slides icons in one after another, lets each rest and then moves on to the
 * next. Most tests build a small screen from JSON with chosen slide and rest times, step frames
 * and watch CurrentIcon(). The last test uses the shipped desk template instead and follows the
 * screen's activity as a player enters and leaves the processing zone. Turning the screen's
 * activity off does not stop the icons from taking turns.
 */
#include "../FacilityTestWorld.h"

#include "game/facilities/it/ITScreenVisual.h"

#include "engine/data/Templates.h"

#include <filesystem>

#include <string>
#include <vector>

namespace game::facilitytest {
namespace {

class ITScreenVisualTest : public FacilityTest {
protected:
    // Builds a screen at the origin with Start, Mid and End at x = -1, 0 and 1. `slide` and `rest`
    // are pasted in as JSON numbers, in seconds. The result is null if the object could not be
    // built, so callers assert on it first.
    ITScreenVisual* Screen(const std::string& slide, const std::string& rest, int icons = 3) {
        std::string list;
        std::string children;
        for (int i = 0; i < icons; ++i) {
            // List entry and child must agree on the id: for i = 1 the list gets "#i1" and the
            // child the id "i1". The child text starts with a comma because it follows the End
            // child.
            list += (i ? ", " : "") + std::string("\"#i") + std::to_string(i) + "\"";
            children += R"(, {"name": "Icon)" + std::to_string(i) + R"(", "id": "i)" +
                        std::to_string(i) + "\"}";
        }
        engine::Object* obj =
            Build(R"({"name": "Screen", "components": [{"type": "ITScreenVisual",
            "IconUpdateSpeed": )" +
                  slide + R"(, "IconViewTime": )" + rest + R"(, "Icons": [)" + list + R"(],
            "Start": "#s", "Mid": "#m", "End": "#e"}],
            "children": [{"name": "S", "id": "s", "position": [-1, 0, 0]},
                         {"name": "M", "id": "m", "position": [0, 0, 0]},
                         {"name": "E", "id": "e", "position": [1, 0, 0]})" +
                  children + "]}");
        return obj ? obj->GetComponent<ITScreenVisual>() : nullptr;
    }
    static std::string NameOf(engine::Object* o) { return o ? o->name() : ""; }
};

TEST_F(ITScreenVisualTest, ThreeIconsTakeTurnsForeverEvenWhileTheScreenIsDark) {
    ITScreenVisual* screen = Screen("0.5", "2");
    ASSERT_NE(screen, nullptr);
    screen->SetActivity(false);
    std::vector<std::string> turns;
    for (int frame = 0; frame < 60 * 10 + 30; ++frame) {
        Step();
        std::string now = NameOf(screen->CurrentIcon());
        // Keeps a name only when it differs from the one before, so the list holds the order of
        // turns rather than one entry per frame.
        if (turns.empty() || turns.back() != now) turns.push_back(now);
    }
    // 2.5 s a turn (slide in, rest): four turns and a bit in ten seconds.
    ASSERT_GE(turns.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(turns.begin(), turns.begin() + 4),
              (std::vector<std::string>{"Icon0", "Icon1", "Icon2", "Icon0"}));
    // 630 frames are 10.5 s, so turns begin at about 0, 2.5, 5, 7.5 and 10 s. That makes five
    // entries, and the limit of six leaves room for one more.
    EXPECT_LE(turns.size(), 6u);
}

TEST_F(ITScreenVisualTest, AnIconRestsAtMidAfterItsSlide) {
    ITScreenVisual* screen = Screen("0.5", "2");
    ASSERT_NE(screen, nullptr);
    // One second in, the 0.5 s slide is over and the rest lasts until 2.5 s, so the icon must be
    // standing at Mid.
    Step(60);
    engine::Object* icon = screen->CurrentIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(icon->transform().position().x, 0.0f, 1e-3f);
}

TEST_F(ITScreenVisualTest, ZeroDurationsStillTakeAFramePerStep) {
    ITScreenVisual* screen = Screen("0", "0");
    ASSERT_NE(screen, nullptr);
    int changes = 0;
    std::string last;
    for (int frame = 0; frame < 30; ++frame) {
        // With no time to wait for, a loop that did not give up the frame between steps would
        // never return from this call.
        Step();
        std::string now = NameOf(screen->CurrentIcon());
        if (now != last) ++changes;
        last = now;
    }
    // The icons must still move on, and do so several times within the 30 frames.
    EXPECT_GT(changes, 5);
    EXPECT_LE(changes, 30);
}

TEST_F(ITScreenVisualTest, AScreenWithoutIconsIsALoadErrorNamingTheObject) {
    try {
        // The exception has to reach this test, whose catch block checks that the text names both
        // the object and the faulty field.
        run->Build(nlohmann::json::parse(R"({"name": "EmptyScreen", "components": [
            {"type": "ITScreenVisual", "Icons": []}]})"));
        FAIL() << "a screen without icons loaded";
    } catch (const std::exception& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("EmptyScreen"), std::string::npos) << message;
        EXPECT_NE(message.find("Icons"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace game::facilitytest

namespace game::facilitytest {
namespace {

TEST_F(ITScreenVisualTest, TheShippedDeskLightsItsScreenWhileWorkedAndHidesTheChairTillTheManager) {
    // Puts the shipped templates into the run's own content folder, replacing files of the same
    // name.
    std::filesystem::copy(RepositoryAssets() / "Templates", run->content() / "Templates",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    // Templates cached earlier in the process would otherwise be used in place of the files just
    // copied.
    engine::Templates::ClearCache();
    engine::Object* desk = Build(R"({"name": "Desk", "template": "Facilities/IT/ITDesk",
        "overrides": [{"path": "", "type": "FacilitySetup", "Facility": "Mansion_Production_Building_1"}]})");
    ASSERT_NE(desk, nullptr);
    // The player starts 30 units away, outside the zone, so the screen is seen dark before any
    // work begins.
    Unit* player = MakeUnit(eUnit::Player, {0, 0, 30});
    Step(2);
    auto* screen = desk->transform().Find("Desk/Screen")->object().GetComponent<ITScreenVisual>();
    EXPECT_FALSE(screen->IsActive());
    EXPECT_FALSE(desk->transform().Find("ManagerChair")->object().activeSelf());
    FacilityTest::Place(*player, desk->transform().Find("ProcessingZone")->position());
    Step(3);
    EXPECT_TRUE(screen->IsActive());
    // With the three frames above this makes 65, a little over one second, enough for one cycle to
    // add a single income prop.
    Step(62);
    EXPECT_EQ(FacilityOf(Building1)->IncomeProps(), 1);
    FacilityTest::Place(*player, {0, 0, 30});
    Step(3);
    EXPECT_FALSE(screen->IsActive());
}

}  // namespace
}  // namespace game::facilitytest
