/*
 * Loads the shipped interface content and checks that it builds and shows what the models hold.
 * The first test instantiates seven templates and looks for the view component on each. The others
 * share a fixture that loads the HUD scene on top of the test world, then change the storage, map
 * and interface models and read the labels by their path under HUDCanvas. The log is captured
 * throughout, so that warnings raised while loading can fail a test.
 */
#include "game/model/MapsModel.h"
#include "game/model/StorageModel.h"
#include "game/model/UIModel.h"
#include "game/ui/hud/DataBinder_MainCamera_SetToCanvas.h"
#include "game/ui/hud/MoneyHUD.h"
#include "game/ui/hud/UIPlayerParams.h"
#include "game/ui/hud/UIPlayerProgression.h"
#include "game/ui/signs/UIFacilityNewMapButton.h"
#include "game/ui/signs/UIFacilityNewZoneButton.h"
#include "game/ui/signs/UIFacilityUnlockButton.h"
#include "game/ui/signs/UIFacilityUpgradeButton.h"
#include "game/ui/world/UIParamEmoji.h"
#include "game/ui/world/UIParticlesToTarget.h"
#include "game/ui/world/UIProcessingBar.h"
#include "game/ui/world/UIWorldNotification.h"

#include "engine/data/ObjectReader.h"
#include "engine/data/Templates.h"
#include "engine/ui/CanvasGroup.h"

#include "HudTestSupport.h"

#include <functional>

namespace game::testing {
namespace {

// Also gives false for a null object, so a template that fails to build is reported by name
// instead of crashing the loop.
template <class T>
bool Holds(engine::Object* obj) {
    return obj && obj->GetComponent<T>() != nullptr;
}

TEST(HudContentTest, EveryTemplateBuildsWithItsView) {
    UseRepositoryAssets();
    HudTestWorld hud;
    LogCapture log;
    const std::vector<std::pair<const char*, std::function<bool(engine::Object*)>>> templates = {
        {"UI/UIProcessingBar", Holds<UIProcessingBar>},
        {"UI/UIWorldNotification", Holds<UIWorldNotification>},
        {"UI/UIParamEmoji", Holds<UIParamEmoji>},
        {"UI/UIFacilityUpgradeButton", Holds<UIFacilityUpgradeButton>},
        {"UI/UIFacilityUnlockButton", Holds<UIFacilityUnlockButton>},
        {"UI/UIFacilityNewZoneButton", Holds<UIFacilityNewZoneButton>},
        {"UI/UIFacilityNewMapButton", Holds<UIFacilityNewMapButton>},
    };
    for (const auto& [name, check] : templates) {
        engine::Object* obj = engine::Templates::Instantiate(name, &hud.canvas->transform());
        EXPECT_TRUE(check(obj)) << name;
    }
    // Two frames let the new components start and update, so that warnings from those steps are
    // captured too.
    hud.Step(2);
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Warning));
}

class HudSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseRepositoryAssets();
        // The money is in the model before the scene loads, so the HUD must read the existing
        // amount and cannot rely on a change being reported.
        hud.Get<StorageModel>()->Add(eStorageItem::Dollars, 2500);
        // The support world's own canvas is switched off, since these tests work with the
        // HUDCanvas that the scene brings along.
        hud.canvas->SetActive(false);
        // The builder must be set before LoadScene, which needs it to turn the scene's data into
        // objects.
        hud.world.scenes().SetBuilder(engine::ObjectReader::BuildScene);
        hud.world.scenes().LoadScene("Layer_HUD", engine::LoadSceneMode::Additive);
        hud.Step(2);
    }
    engine::Object* Find(const char* path) {
        engine::Object* root = hud.world.FindObject("HUDCanvas");
        return root ? hud.Find(root, path) : nullptr;
    }
    std::string Text(const char* path) {
        engine::Object* obj = Find(path);
        auto* label = obj ? obj->GetComponent<engine::UILabel>() : nullptr;
        // A missing object or label gives a marker text, so the comparison fails with a readable
        // message and no null pointer is used.
        return label ? label->text : "<none>";
    }

    HudTestWorld hud;
    // Being a member, the capture already exists when SetUp loads the scene, so it also covers the
    // loading itself.
    LogCapture log;
};

TEST_F(HudSceneTest, LoadsCleanOnTheCamera) {
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Warning));
    engine::Object* root = hud.world.FindObject("HUDCanvas");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(Holds<DataBinder_MainCamera_SetToCanvas>(root));
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->renderMode,
              engine::CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_TRUE(Holds<UIParticlesToTarget>(hud.world.FindObject("XpCoins")));
}

TEST_F(HudSceneTest, ShowsMoneyLevelAndNeedsFromTheModels) {
    EXPECT_EQ(Text("Money/Amount"), "2.5K");
    EXPECT_EQ(Text("Progression/LevelCoin/Level"), "1");
    EXPECT_EQ(Text("Progression/Track/Xp"), "0/100");
    // The needs stay hidden until a map is reported as loaded; the signal below makes them appear.
    EXPECT_FALSE(Find("Needs/Happiness")->activeSelf());
    hud.Get<MapLoadedSignal>()->Dispatch(eMap::Flats);
    hud.Step();
    EXPECT_TRUE(Find("Needs/Happiness")->activeSelf());
    EXPECT_TRUE(Find("Needs/Hunger")->activeSelf());
    EXPECT_EQ(Text("Needs/Hunger/Holder/Percent"), "100%");
}

TEST_F(HudSceneTest, CountsAndStepsUpAfterPlay) {
    hud.Get<StorageModel>()->Add(eStorageItem::Dollars, 500);
    hud.Get<MapsModel>()->OnFacilityUpgradeFinished.Raise({.XP = 30});
    // The shown amount takes time to count up. After two seconds it must have reached 2500 + 500 =
    // 3000, shown as 3K without a decimal.
    hud.StepSeconds(2.0);
    EXPECT_EQ(Text("Money/Amount"), "3K");
    EXPECT_EQ(Text("Progression/Track/Xp"), "30/100");
}

TEST_F(HudSceneTest, HidingTheHudOnlyFadesIt) {
    auto ui = hud.Get<UIModel>();
    ui->HideHud();
    engine::Object* root = hud.world.FindObject("HUDCanvas");
    // No frame is stepped in between, so hiding takes effect within the call.
    EXPECT_FLOAT_EQ(root->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    hud.Get<StorageModel>()->Add(eStorageItem::Dollars, 500);
    hud.StepSeconds(1.0);
    // The label moved on to the new amount while invisible, so the HUD must be hidden through its
    // alpha and stay active. Deactivating it would stop these updates.
    EXPECT_EQ(Text("Money/Amount"), "3K");
    ui->ShowHud();
    EXPECT_FLOAT_EQ(root->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

}  // namespace
}  // namespace game::testing
