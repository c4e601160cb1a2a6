/*
 * Checks the gauges that show the player's needs, built from inline scene data as a panel with a
 * happiness cell and a hunger cell. A map-loaded signal decides which cells are visible, and each
 * frame the visible cells read their need from the parameters model into a bar, a percent text and
 * a background. Game time is stopped in the setup, so the needs change only when a test ticks the
 * model or refills one. A check on a gauge's value therefore needs a frame after the change, while
 * a check on visibility does not.
 */
#include "engine/core/Time.h"
#include "game/model/PlayerParametersModel.h"
#include "game/ui/hud/UIPlayerParamCell_Happiness.h"
#include "game/ui/hud/UIPlayerParamCell_Hunger.h"
#include "game/ui/hud/UIPlayerParams.h"
#include "game/utils/UIProgressBar.h"

#include "HudTestSupport.h"

namespace game::testing {
namespace {

using nlohmann::json;

// Builds one gauge with its children. The ids start with the cell's own id, as in "happinessBar"
// and "hungerBar", so two cells in one panel do not clash and each reference leads to its own
// child.
json Cell(const char* type, const char* id) {
    const std::string p = id;
    auto child = [&](const char* name, const std::string& cid, json component) {
        return json{
            {"name", name}, {"id", cid}, {"components", {{{"type", "RectTransform"}}, component}}};
    };
    json cell = {{"type", type},
                 {"ProgressHolder", "#" + p + "Holder"},
                 {"ParamProgress", "#" + p + "Bar"},
                 {"ParamPercentile", "#" + p + "Percent"},
                 {"ModifierBg_Normal", "#" + p + "Normal"},
                 {"ModifierBg_Warning", "#" + p + "Warning"}};
    json children = {
        child("Holder", p + "Holder", {{"type", "Image"}}),
        child("Bar", p + "Bar", {{"type", "UIProgressBar"}, {"Image", {{"Size", {16, 16}}}}}),
        child("Percent", p + "Percent", {{"type", "Label"}}),
        child("Normal", p + "Normal", {{"type", "Image"}}),
        child("Warning", p + "Warning", {{"type", "Image"}})};
    // The income label is added for the happiness cell alone, since the hunger cell is given no
    // such field here.
    if (std::string(type) == "UIPlayerParamCell_Happiness") {
        cell["IncomePercentile"] = "#" + p + "Income";
        children.push_back(child("Income", p + "Income", {{"type", "Label"}}));
    }
    return {{"name", id},
            {"id", id},
            {"components", {{{"type", "RectTransform"}}, cell}},
            {"children", children}};
}

class UIPlayerParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The needs run down with game time; the tests move them by hand.
        engine::Time::SetTimeScale(0.0f);
        needs = hud.Get<PlayerParametersModel>();
        panel = hud.Build(json{{"name", "Needs"},
                               {"components",
                                {{{"type", "RectTransform"}},
                                 {{"type", "UIPlayerParams"},
                                  {"ParamCells",
                                   {{{"Param", "Happiness"}, {"Cell", "#happiness"}},
                                    {{"Param", "Hunger"}, {"Cell", "#hunger"}}}}}}},
                               {"children",
                                {Cell("UIPlayerParamCell_Happiness", "happiness"),
                                 Cell("UIPlayerParamCell_Hunger", "hunger")}}});
        happiness = hud.Find(panel, "happiness");
        hunger = hud.Find(panel, "hunger");
    }
    // Sends only the signal that a map was loaded; no scene is loaded, and the panel has to react
    // to the signal alone.
    void LoadMap(eMap map) { hud.Get<MapLoadedSignal>()->Dispatch(map); }
    // Ticks the model by the given seconds and then runs one frame so that the cells read the new
    // value. With game time stopped, that frame does not run the needs down further.
    void RunDown(float seconds) {
        needs->ModelTick(seconds);
        hud.Step();
    }
    engine::UILabel* Text(engine::Object* cell, const char* child) {
        return hud.FindComponent<engine::UILabel>(cell, child);
    }
    bool Shown(engine::Object* cell, const char* child) {
        return hud.Find(cell, child)->activeSelf();
    }

    HudTestWorld hud;
    std::shared_ptr<PlayerParametersModel> needs;
    engine::Object* panel = nullptr;
    engine::Object* happiness = nullptr;
    engine::Object* hunger = nullptr;
};

// Both gauges stay hidden until a map is known. No frame runs after either signal, so the cells
// have to switch inside the dispatch, and going from Flats to Mansion has to hide a gauge that was
// already showing.
TEST_F(UIPlayerParamsTest, GaugesShowOnlyTheNeedsActiveOnTheLoadedMap) {
    hud.Step();
    EXPECT_FALSE(happiness->activeSelf());
    EXPECT_FALSE(hunger->activeSelf());
    LoadMap(eMap::Flats);
    EXPECT_TRUE(happiness->activeSelf());
    EXPECT_TRUE(hunger->activeSelf());
    LoadMap(eMap::Mansion);
    EXPECT_FALSE(happiness->activeSelf());
    EXPECT_TRUE(hunger->activeSelf());
}

TEST_F(UIPlayerParamsTest, GaugeFollowsTheNeedEveryFrame) {
    LoadMap(eMap::Flats);
    // Thirty seconds bring happiness to one half while hunger reads zero, so a cell bound to the
    // wrong need would show up. Income still reads 100% at this point.
    RunDown(30.0f);
    auto* cell = happiness->GetComponent<UIPlayerParamCell_Happiness>();
    EXPECT_FLOAT_EQ(cell->CurrentValue(), 0.5f);
    EXPECT_EQ(Text(happiness, "Percent")->text, "50%");
    EXPECT_EQ(Text(happiness, "Income")->text, "100%");
    EXPECT_FLOAT_EQ(hud.FindComponent<UIProgressBar>(happiness, "Bar")->Progress(), 0.5f);
    EXPECT_EQ(Text(hunger, "Percent")->text, "0%");
}

TEST_F(UIPlayerParamsTest, WarningBackgroundBelowTheThresholdOnly) {
    LoadMap(eMap::Flats);
    hud.Step();
    auto* cell = happiness->GetComponent<UIPlayerParamCell>();
    EXPECT_EQ(cell->BackgroundState(), ParamModifierBgType::Normal);
    RunDown(30.0f);
    // Exactly at the threshold reads normal.
    EXPECT_EQ(cell->BackgroundState(), ParamModifierBgType::Normal);
    EXPECT_TRUE(Shown(happiness, "Normal"));
    EXPECT_FALSE(Shown(happiness, "Warning"));
    // The value was at the 0.5 threshold, so a little more time is enough to take it below and
    // swap the backgrounds.
    RunDown(0.6f);
    EXPECT_EQ(cell->BackgroundState(), ParamModifierBgType::Warning);
    EXPECT_FALSE(Shown(happiness, "Normal"));
    EXPECT_TRUE(Shown(happiness, "Warning"));
    needs->RestoreParam(ePlayerParam::Happiness, true);
    hud.Step();
    EXPECT_EQ(cell->BackgroundState(), ParamModifierBgType::Normal);
}

TEST_F(UIPlayerParamsTest, RefillBouncesOnlyThatNeedsGauge) {
    LoadMap(eMap::Flats);
    hud.Step();
    needs->RestoreParam(ePlayerParam::Hunger, true);
    // The setup stopped game time, so it is turned on again for the bounce. Three frames in, the
    // hunger holder is off its normal scale, and after 23 it is back to exactly one.
    engine::Time::SetTimeScale(1.0f);
    hud.Step(3);
    EXPECT_NE(hud.Find(hunger, "Holder")->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(hud.Find(happiness, "Holder")->transform().localScale(), glm::vec3(1.0f));
    hud.Step(20);
    EXPECT_EQ(hud.Find(hunger, "Holder")->transform().localScale(), glm::vec3(1.0f));
}

TEST(UIPlayerParamCellText, PercentIsRoundedUp) {
    struct Case {
        float share;
        const char* text;
    };
    // A share of 0.501 is 50.1 percent and reads 51%, and 0.001 reads 1%, so 0% appears only for
    // an empty need. Exact values such as 0.5 are not pushed up.
    for (const Case& c : std::vector<Case>{
             {0.001f, "1%"}, {0.501f, "51%"}, {1.0f, "100%"}, {0.0f, "0%"}, {0.5f, "50%"}}) {
        EXPECT_EQ(UIPlayerParamCell::PercentText(c.share), c.text) << c.share;
    }
}

}  // namespace
}  // namespace game::testing
