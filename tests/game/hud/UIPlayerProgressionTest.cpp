/*
 * Checks the panel that shows the player's level and experience, including the coins that fly to
 * it after a facility upgrade. An upgrade event raised on the maps model gives experience to the
 * progression model and starts coin batches in the view, and the label and bar then catch up with
 * the model batch by batch. A level-up breaks this pattern: the new level and experience are shown
 * at once and the coins no longer change the numbers. Tests prepare the model first if they need
 * to, build the panel with Make, and then raise events and step frames.
 */
#include "game/model/FacilityEventArgs.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/model/ProgressionModelSave.h"
#include "game/storage/LocalStorageService.h"
#include "game/ui/hud/UIPlayerProgression.h"
#include "game/ui/world/UIParticleEmitter.h"
#include "game/utils/UIProgressBar.h"

#include "engine/tween/Tweens.h"

#include "HudTestSupport.h"

#include <set>

namespace game::testing {
namespace {

using nlohmann::json;

// Describes the panel and its children, with the number of particle batches left to the test. The
// half-second particle lifetime sets how long each coin stays in the emitter's list.
json PanelJson(int batches) {
    auto ui = [](const char* name, const char* id, json components) {
        // Puts the RectTransform first in the caller's component list. The list is passed by
        // value, so the caller's own data stays as it was.
        components.insert(components.begin(), json{{"type", "RectTransform"}});
        return json{{"name", name}, {"id", id}, {"components", components}};
    };
    return json{{"name", "Progression"},
                {"components",
                 {{{"type", "RectTransform"}},
                  {{"type", "UIPlayerProgression"},
                   {"PlayerLevel", "#level"},
                   {"CoinImage", "#coin"},
                   {"LevelProgressBar", "#bar"},
                   {"LevelProgressXp", "#xp"},
                   {"CoinsParticles", "#coins"},
                   {"ParticleBatches", batches}}}},
                {"children",
                 {ui("Level", "level", {{{"type", "Label"}}}),
                  ui("Coin", "coin", {{{"type", "Image"}}}),
                  ui("Bar", "bar", {{{"type", "UIProgressBar"}, {"Image", {{"Size", {32, 32}}}}}}),
                  ui("Xp", "xp", {{{"type", "Label"}}}),
                  {{"name", "Coins"},
                   {"id", "coins"},
                   {"components", {{{"type", "UIParticleEmitter"}, {"StartLifetime", 0.5}}}}}}}};
}

class UIPlayerProgressionTest : public ::testing::Test {
protected:
    // Takes the configs so that a derived fixture can change the level formula before the world
    // and its models are created.
    explicit UIPlayerProgressionTest(std::shared_ptr<Configs> configs = MakeConfigs())
        : hud(std::move(configs)) {}

    // Kept out of the fixture's setup so that a test can give the model experience before the view
    // first reads it. The pointers below stay null until this is called, and the last step gives
    // the view its first frame.
    void Make(int batches = 3) {
        panel = hud.Build(PanelJson(batches));
        view = panel->GetComponent<UIPlayerProgression>();
        xpLabel = hud.FindComponent<engine::UILabel>(panel, "Xp");
        levelLabel = hud.FindComponent<engine::UILabel>(panel, "Level");
        bar = hud.FindComponent<UIProgressBar>(panel, "Bar");
        coins = hud.FindComponent<UIParticleEmitter>(panel, "Coins");
        hud.Step();
    }
    // Raises the finished event directly, with no payment to a facility. The origin is the world
    // position the coins start from.
    void Upgrade(double xp, glm::vec3 origin = {4, 0, 6}) {
        hud.Get<MapsModel>()->OnFacilityUpgradeFinished.Raise(
            FacilityUpgradeArgs{.XP = xp, .Origin = origin});
    }

    HudTestWorld hud;
    engine::Object* panel = nullptr;
    UIPlayerProgression* view = nullptr;
    engine::UILabel* xpLabel = nullptr;
    engine::UILabel* levelLabel = nullptr;
    UIProgressBar* bar = nullptr;
    UIParticleEmitter* coins = nullptr;
};

TEST_F(UIPlayerProgressionTest, StartShowsTheModelsLevelAndXpAtOnce) {
    hud.Get<ProgressionModel>()->AddXp(40);
    Make();
    EXPECT_EQ(levelLabel->text, "1");
    EXPECT_EQ(xpLabel->text, "40/100");
    EXPECT_FLOAT_EQ(bar->Progress(), 0.4f);
}

TEST_F(UIPlayerProgressionTest, UpgradeFliesTwoToFourCoinsAndLandsOnTheModelsXp) {
    Make();
    // The number of batches varies from one upgrade to the next, so six are run to see more than
    // one draw. They add up to 60 points, which stays below the 100 of a level-up.
    for (int upgrade = 0; upgrade < 6; ++upgrade) {
        const std::string before = xpLabel->text;
        Upgrade(10);
        std::set<std::string> texts;
        size_t mostCoins = 0;
        for (int frame = 0; frame < 90; ++frame) {
            hud.Step();
            texts.insert(xpLabel->text);
            mostCoins = std::max(mostCoins, coins->Particles().size());
        }
        const int expected = 10 * (upgrade + 1);
        EXPECT_EQ(xpLabel->text, std::to_string(expected) + "/100");
        EXPECT_EQ(view->ShownXp(), expected);
        EXPECT_GE(mostCoins, 2u);
        EXPECT_LE(mostCoins, 4u);
        // One new text per batch.
        texts.erase(before);
        // The old text is still seen in the first frames, so it is removed before counting. What
        // is left has to be one new text per coin, which means no batch may repeat a number even
        // when 10 points are split four ways.
        EXPECT_EQ(texts.size(), mostCoins);
        EXPECT_NEAR(bar->Progress(), expected / 100.0f, 1e-5f);
    }
}

TEST_F(UIPlayerProgressionTest, CoinsStartAtTheUpgradeAndWaitAFrameForTheModel) {
    Make();
    Upgrade(30, {8, 0, -2});
    EXPECT_TRUE(coins->Particles().empty());
    // The coins do not start inside the event. After one frame the text is unchanged, and after
    // three a coin is out near x = 8 while the text still waits for it to land.
    hud.Step();
    EXPECT_EQ(xpLabel->text, "0/100");
    hud.Step(2);
    ASSERT_FALSE(coins->Particles().empty());
    EXPECT_NEAR(coins->Particles().front().Position.x, 8.0f, 0.5f);
    EXPECT_EQ(xpLabel->text, "0/100");
}

TEST_F(UIPlayerProgressionTest, LevelUpShowsTheNewPairAtOnceAndCoinsOnlyBounce) {
    Make();
    Upgrade(90);
    hud.StepSeconds(1.5);
    // 90 + 20 = 110 points, and level 1 takes 100 of them, so the panel shows level 2 with 10/100
    // and the bar goes to 0.1.
    Upgrade(20);
    hud.Step(2);
    EXPECT_EQ(levelLabel->text, "2");
    EXPECT_EQ(xpLabel->text, "10/100");
    hud.Step(4);
    EXPECT_NEAR(bar->Progress(), 0.1f, 1e-5f);
    hud.StepSeconds(1.5);
    // Checked again after the coins have landed: they must not add the 20 points to a label that
    // already includes them.
    EXPECT_EQ(xpLabel->text, "10/100");
    EXPECT_EQ(panel->transform().Find("Coin")->localScale(), glm::vec3(1.0f));
}

TEST_F(UIPlayerProgressionTest, ALevelGainedWithoutAnUpgradeRewritesThePairAtOnce) {
    hud.Get<ProgressionModel>()->AddXp(40);
    Make();
    // Experience carried over from the last map, then checked on this map's formula.
    hud.Get<LocalStorageService>()->Get<ProgressionModelSave>()->CurrentPlayerXp = 106;
    // The 106 points were written straight into the save, so the model announces nothing until
    // this check. It takes 100 for the level and leaves 6, and the panel has to show that before
    // any frame runs.
    hud.Get<ProgressionModel>()->CheckLevel();
    EXPECT_EQ(levelLabel->text, "2");
    EXPECT_EQ(xpLabel->text, "6/100");
    EXPECT_NEAR(bar->Progress(), 0.06f, 1e-5f);
    hud.StepSeconds(1.5);
    EXPECT_EQ(xpLabel->text, "6/100");
}

TEST_F(UIPlayerProgressionTest, SingleBatchStillReachesTheNewXp) {
    Make(1);
    // With one batch a single landing has to carry all 15 points. Five upgrades make 75, so no
    // level-up rewrites the label and hides a missing batch.
    for (int upgrade = 1; upgrade <= 5; ++upgrade) {
        Upgrade(15);
        hud.StepSeconds(1.5);
        EXPECT_EQ(xpLabel->text, std::to_string(15 * upgrade) + "/100");
    }
}

TEST_F(UIPlayerProgressionTest, EnteringALockedSignBouncesThePanel) {
    Make();
    hud.NewMapButtonSignal()->Dispatch();
    // Ten frames are in the middle of the bounce; a second later the panel has to be back at
    // exactly its normal scale.
    hud.Step(10);
    EXPECT_NE(panel->transform().localScale(), glm::vec3(1.0f));
    hud.StepSeconds(1.0);
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(1.0f));
}

TEST(UIPlayerProgressionRules, BatchCountNeverFallsBelowOne) {
    struct Case {
        int batches, jitter, expected;
    };
    // The jitter is added to the batch count and the sum is held at one or more: 3 - 1 gives 2,
    // while 1 - 1 = 0 and -2 + 1 = -1 both give 1. Without the limit an upgrade could send no
    // coins and its experience would never be shown.
    for (const Case& c :
         std::vector<Case>{{3, -1, 2}, {3, 0, 3}, {3, 1, 4}, {1, -1, 1}, {0, 0, 1}, {-2, 1, 1}}) {
        EXPECT_EQ(UIPlayerProgression::BatchCount(c.batches, c.jitter), c.expected)
            << c.batches << " " << c.jitter;
    }
}

// A requirement of zero or less gives a full bar, which avoids a division by zero and a negative
// fill.
TEST(UIPlayerProgressionRules, XpFractionOfALevelNeedingNothingIsFull) {
    EXPECT_FLOAT_EQ(UIPlayerProgression::XpFraction(25, 100), 0.25f);
    EXPECT_FLOAT_EQ(UIPlayerProgression::XpFraction(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(UIPlayerProgression::XpFraction(3, -5), 1.0f);
}

std::shared_ptr<Configs> ConfigsWithTinyLevels() {
    auto configs = MakeConfigs();
    // Under one point per level: the requirement the panel reads truncates to 0.
    configs->Maps.Maps[0].SetXpReqiorementFormula(Static(0.4));
    return configs;
}

// Passes the changed configs through the base constructor, because the world is already built by
// the time a test body runs.
class UIPlayerProgressionTinyLevelsTest : public UIPlayerProgressionTest {
protected:
    UIPlayerProgressionTinyLevelsTest() : UIPlayerProgressionTest(ConfigsWithTinyLevels()) {}
};

TEST_F(UIPlayerProgressionTinyLevelsTest, RequirementOfZeroShowsAFullBar) {
    Make();
    EXPECT_EQ(xpLabel->text, "0/0");
    EXPECT_FLOAT_EQ(bar->Progress(), 1.0f);
    Upgrade(1);
    // Lets the coins land, so the zero requirement is tested on the batch updates as well as on
    // the first display.
    hud.StepSeconds(1.5);
    EXPECT_EQ(xpLabel->text, "0/0");
    EXPECT_FLOAT_EQ(bar->Progress(), 1.0f);
}

}  // namespace
}  // namespace game::testing
