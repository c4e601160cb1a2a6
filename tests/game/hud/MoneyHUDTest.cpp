/*
 * Drives the money counter, the fluid number binder and the idle timer binder through a HUD test
 * world and checks the text on their labels. In the wallet tests a change to the storage model
 * passes through the money view to the currency binder, which counts from the shown value to the
 * new one and writes the label on the same object. The two binder tests skip the wallet and feed
 * values straight in. Frames pass only when a test steps the world, so values read right after an
 * input show what happens at once.
 */
#include "engine/core/Time.h"
#include "game/model/StorageModel.h"
#include "game/ui/hud/DataBinder_Med_FluidNumbers.h"
#include "game/ui/hud/DataBinder_Med_IdleCurrency.h"
#include "game/ui/hud/DataBinder_Med_IdleTimer.h"
#include "game/ui/hud/MoneyHUD.h"

#include "HudTestSupport.h"

namespace game::testing {
namespace {

using nlohmann::json;

class MoneyHUDTest : public ::testing::Test {
protected:
    void SetUp() override {
        storage = hud.Get<StorageModel>();
        // Dollars go in before the panel is built, so 100 is the first balance the view meets and
        // it has no older value to count from.
        storage->Add(eStorageItem::Dollars, 100);
        root = hud.Build(json{{"name", "Money"},
                              {"components",
                               {{{"type", "RectTransform"}},
                                {{"type", "Label"}},
                                {{"type", "DataBinder_Med_IdleCurrency"}},
                                {{"type", "MoneyHUD"}, {"MoneyInput", "#money"}}}},
                              {"id", "money"}});
        label = root->GetComponent<engine::UILabel>();
        binder = root->GetComponent<DataBinder_Med_IdleCurrency>();
    }

    // The raw pointers below refer to objects of this world, so they are valid only while it
    // lives.
    HudTestWorld hud;
    std::shared_ptr<StorageModel> storage;
    engine::Object* root = nullptr;
    engine::UILabel* label = nullptr;
    DataBinder_Med_IdleCurrency* binder = nullptr;
};

TEST_F(MoneyHUDTest, FirstBalanceShowsAtOnce) {
    EXPECT_EQ(label->text, "100");
    EXPECT_DOUBLE_EQ(binder->CurrentValue(), 100);
    EXPECT_FALSE(binder->IsCounting());
}

TEST_F(MoneyHUDTest, NewBalanceCountsOverHalfASecondAndEndsOnIt) {
    storage->Add(eStorageItem::Dollars, 1900);
    EXPECT_TRUE(binder->IsCounting());
    // The balance goes from 100 to 2000. Fifteen frames stop partway through the count, and
    // sixteen more, 31 in all, carry it past its end.
    hud.Step(15);
    EXPECT_GT(binder->CurrentValue(), 100);
    EXPECT_LT(binder->CurrentValue(), 2000);
    hud.Step(16);
    EXPECT_FALSE(binder->IsCounting());
    EXPECT_DOUBLE_EQ(binder->CurrentValue(), 2000);
    EXPECT_EQ(label->text, "2K");
}

TEST_F(MoneyHUDTest, CountRunsWhileTheGameIsPaused) {
    // At scale zero a count that ran on game time would stay at 100, so reaching 1000 shows that
    // it runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    storage->Add(eStorageItem::Dollars, 900);
    hud.Step(31);
    EXPECT_DOUBLE_EQ(binder->CurrentValue(), 1000);
}

TEST_F(MoneyHUDTest, ChangeMidCountRestartsFromTheShownValue) {
    storage->Add(eStorageItem::Dollars, 900);
    hud.Step(10);
    const double shown = binder->CurrentValue();
    storage->Add(eStorageItem::Dollars, 1000);
    // The restarted count begins at the shown value, not at the old start.
    EXPECT_GE(binder->CurrentValue(), shown);
    EXPECT_LT(binder->CurrentValue(), 2000);
    // Ten frames of the first count have already run. If its clock were kept, 10 + 29 = 39 frames
    // would have ended it, so still counting here proves that the duration restarted as well.
    hud.Step(29);
    EXPECT_TRUE(binder->IsCounting());
    hud.Step(2);
    EXPECT_DOUBLE_EQ(binder->CurrentValue(), 2000);
}

TEST_F(MoneyHUDTest, ItemChangesOfAnyKindRewriteTheDollarBalance) {
    storage->Add(eStorageItem::Undefined, 5);
    // Forty frames are longer than a whole count, so a count towards a wrong balance would have
    // landed by now.
    hud.Step(40);
    EXPECT_DOUBLE_EQ(binder->CurrentValue(), 100);
    EXPECT_EQ(label->text, "100");
}

TEST_F(MoneyHUDTest, DisabledCounterNoLongerFollowsTheWallet) {
    root->SetActive(false);
    storage->Add(eStorageItem::Dollars, 400);
    root->SetActive(true);
    // Enabling again reads the balance once.
    hud.Step(31);
    EXPECT_DOUBLE_EQ(binder->CurrentValue(), 500);
    // The second time the view stays disabled: the wallet drops from 500 to 0, yet the shown value
    // keeps the 500 it had reached.
    root->SetActive(false);
    storage->Take(eStorageItem::Dollars, 500);
    hud.Step(31);
    EXPECT_DOUBLE_EQ(binder->CurrentValue(), 500);
}

TEST(FluidNumbersTest, CountingFramesShowEveryDigit) {
    HudTestWorld hud;
    engine::Object* obj = hud.UiObject("Fluid");
    auto* label = obj->AddComponent<engine::UILabel>();
    auto* binder = obj->AddComponent<DataBinder_Med_FluidNumbers>();
    binder->CurrencyInput(1500);
    EXPECT_EQ(label->text, "1.5K");
    // The first value is shown shortened, while the change to 1501.25 goes through a count, and
    // its last text keeps the digits that the short form would drop.
    binder->CurrencyInput(1501.25);
    hud.Step(40);
    EXPECT_EQ(label->text, "1501.25");
}

TEST(IdleTimerTest, TextChangesOnlyWithTheWholeSecond) {
    struct Case {
        std::vector<float> inputs;
        std::string text;
        int writes;
    };
    // Inputs of 65, 64.5 and 64.1 share one text, while going from 65 to 64 gives a second. A lone
    // zero leaves the label empty and counts as no write.
    const std::vector<Case> cases = {
        {{0.4f}, "00:00", 1},
        {{0.0f}, "", 0},
        {{65.0f, 64.5f, 64.1f}, "01:05", 1},
        {{65.0f, 64.0f}, "01:04", 2},
    };
    for (const Case& c : cases) {
        HudTestWorld hud;
        engine::Object* obj = hud.UiObject("Timer");
        auto* label = obj->AddComponent<engine::UILabel>();
        auto* timer = obj->AddComponent<DataBinder_Med_IdleTimer>();
        int writes = 0;
        std::string last;
        for (float s : c.inputs) {
            timer->TimeInput(s);
            // Counts changes of the visible text, so writing the same text again would not be
            // noticed.
            if (label->text != last) ++writes;
            last = label->text;
        }
        EXPECT_EQ(label->text, c.text) << c.inputs.front();
        EXPECT_EQ(writes, c.writes) << c.inputs.front();
    }
}

}  // namespace
}  // namespace game::testing
